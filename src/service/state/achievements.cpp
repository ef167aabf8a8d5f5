/*
 * Keeps the achievements and statistics the service defines and carries their values both ways.
 * Define messages fill a Definitions store, and later messages name an entry by its id while the
 * game names it by its short name. A change by the game is stored locally first and then sent; a
 * received value is only stored, so it is not echoed back.
 */
#include "service/state/achievements.h"

#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

// Reads the fields shared by both define messages and calls `f` only when the whole payload could
// be read, so a short frame defines nothing.
template <class F>
void on_define(MessageTable& m, std::uint8_t id, F f) {
  m.on(id, [f](std::uint8_t, wire::Reader& r) {
    Definition d;
    d.id = r.u32();
    d.text = r.string();
    d.short_name = r.string();
    if (r.ok()) f(std::move(d));
  });
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): `d` is moved into the map
void Definitions::define(Definition d) {
  order_.push_back(d.short_name);
  // The key is a copy, since moving `d` into the record takes its short name along.
  std::string name = d.short_name;
  records_.try_emplace(std::move(name), std::move(d));
}

// An index outside the list, negative ones included, gives an empty string.
std::string Definitions::find(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < order_.size() ? order_[static_cast<std::size_t>(i)]
                                                               : std::string();
}

std::string Definitions::description(const std::string& name) const {
  const Definition* d = get(name);
  return d != nullptr ? d->text : std::string();
}

Definition* Definitions::get(const std::string& name) {
  const auto it = records_.find(name);
  return it != records_.end() ? &it->second : nullptr;
}

const Definition* Definitions::get(const std::string& name) const {
  const auto it = records_.find(name);
  return it != records_.end() ? &it->second : nullptr;
}

// Walks all records, as the map is keyed by name; the cost grows with the number of definitions.
Definition* Definitions::with_id(std::uint32_t id) {
  for (auto& [name, d] : records_) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

void Definitions::clear() {
  records_.clear();
  order_.clear();
}

bool Achievements::orv_achievement_isreached(const std::string& name) const {
  const Definition* d = defs_.get(name);
  return d != nullptr && d->value != 0;
}

void Achievements::orv_achievement_reach(const std::string& name) {
  Definition* d = defs_.get(name);
  if (d == nullptr) return;
  // Set before sending, so orv_achievement_isreached answers true at once, without waiting for the
  // service.
  d->value = 1;
  const std::uint32_t id = d->id;
  connection_.send(msg::kAchievementReach, [id](Outgoing& out) { out.payload.u32(id); });
}

void Achievements::register_handlers(MessageTable& m) {
  on_define(m, msg::kAchievementDefine, [this](Definition d) {
    if (errors_.shown()) errors_.debug("Achievement: " + d.short_name + " => " + d.text);
    // Must come before define, which moves `d` away. The first name received for an id is the one
    // kept.
    names_by_id_.try_emplace(d.id, d.short_name);
    defs_.define(std::move(d));
  });
  m.on(msg::kAchievementReach, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t id = r.u32();
    if (!r.ok()) return;
    const auto name = names_by_id_.find(id);
    if (name == names_by_id_.end()) return;
    Definition* d = defs_.get(name->second);
    // After forget() the id still has its name here but the definition is gone, so this lookup can
    // fail even when the one above succeeds.
    if (d == nullptr) return;
    if (errors_.shown()) errors_.debug("Achievement " + name->second + " has been reached");
    d->value = 1;
  });
}

double Statistics::orv_statistic_get(const std::string& name) const {
  const Definition* d = defs_.get(name);
  return d != nullptr ? d->value : 0.0;
}

void Statistics::orv_statistic_set(const std::string& name, const Value& value) {
  Definition* d = defs_.get(name);
  // An unknown name or a value that is not a number is dropped without a message to the service.
  if (d == nullptr || !value.is_number()) return;
  d->value = value.number();
  const std::uint32_t id = d->id;
  connection_.send(msg::kStatistic, [&](Outgoing& out) {
    out.payload.u32(id);
    out.payload.f64(value.number());
  });
}

void Statistics::register_handlers(MessageTable& m) {
  on_define(m, msg::kStatisticDefine, [this](Definition d) { defs_.define(std::move(d)); });
  m.on(msg::kStatistic, [this](std::uint8_t, wire::Reader& r) {
    const std::uint32_t id = r.u32();
    const double value = r.f64();
    if (!r.ok()) return;
    if (Definition* d = defs_.with_id(id)) {
      d->value = value;
    } else {
      errors_.debug("Unknown statistic received");
    }
  });
}

}  // namespace cf::service
