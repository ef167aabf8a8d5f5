/*
 * Holds the local copy of the global variables and passes changes both ways. The setters go
 * through store(), which updates the copy and queues the name; send_changes() sends the queue and
 * empties it. Values from the service are written straight into the copy.
 */
#include "service/state/global_variables.h"

#include "service/state/own_player.h"
#include "service/state/value_reading.h"
#include "service/wire/message_ids.h"
#include "service/wire/variable.h"

namespace cf::service {

// An unknown name counts as a real, so orv_global_get answers it through the number path.
bool GlobalVariables::orv_global_isreal(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() || it->second.is_number();
}

double GlobalVariables::orv_global_get_real(const std::string& name) const {
  return real_of(held_in(values_, name));
}

std::string GlobalVariables::orv_global_get_string(const std::string& name) const {
  return text_of(held_in(values_, name));
}

Value GlobalVariables::orv_global_get(const std::string& name) const {
  errors_.verify();
  if (orv_global_isreal(name)) return Value(orv_global_get_real(name));
  return Value(orv_global_get_string(name));
}

void GlobalVariables::orv_global_set(const std::string& name, const Value& value) {
  errors_.verify();
  store(name, value);
}

void GlobalVariables::store(const std::string& name, Value value) {
  const auto it = values_.find(name);
  if (it == values_.end()) {
    precision_[name] = kDefaultPrecision;
    changed_.push_back(name);
    values_.emplace(name, std::move(value));
    return;
  }
  // Compared as the game shows them, so a change within the shown decimals is not sent.
  if (to_display(it->second) != to_display(value)) changed_.push_back(name);
  // The exact value is kept even when nothing was queued, so the next comparison runs against it
  // and not against the value last sent.
  it->second = std::move(value);
}

void GlobalVariables::send_changes() {
  // A name can be queued twice; the value is read now, so both messages carry the latest one.
  for (const std::string& name : changed_) {
    // A name first received from the service has no entry in precision_.
    const auto p = precision_.find(name);
    const double precision = p != precision_.end() ? p->second : kDefaultPrecision;
    const Value& value = values_.at(name);
    connection_.send(wire::msg::kGlobalVariable, [&](Outgoing& out) {
      wire::write_variable(out.payload, out.send_buffer, out.slots.out(wire::VariableKind::global),
                           name, value, precision);
    });
  }
  changed_.clear();
}

void GlobalVariables::register_handlers(MessageTable& m) {
  m.on(wire::msg::kGlobalVariable, [this](std::uint8_t, wire::Reader& r) {
    wire::Variable v =
        wire::read_variable(r, connection_.slots().names_in, wire::VariableKind::global);
    if (!r.ok()) return;
    if (errors_.debugging()) errors_.debug("Global var " + v.name + ", " + std::to_string(v.first));
    // Not through store(), which would queue the value and send it back.
    values_[v.name] = std::move(v.value);
  });
}

// changed_ must go with values_, since send_changes() uses at(), which throws on a missing name.
void GlobalVariables::forget() {
  values_.clear();
  precision_.clear();
  changed_.clear();
}

}  // namespace cf::service
