/*
 * Each call converts the match's types to those the service client takes and forwards them;
 * client_ is followed without a test, so bind() must come first.
 */
#include "game/match/client_link.h"

namespace cf::match {

void ClientLink::self_set(std::string_view name, const Value& value) {
  client_->self.orv_self_set(std::string(name), value);
}

Value ClientLink::other_get(PlayerId player, std::string_view name) const {
  return client_->others.orv_other_get(player, std::string(name));
}

void ClientLink::instance_sync(Instance& inst, SyncKind kind) {
  // The kind crosses as its number, so renumbering SyncKind changes what the client receives.
  client_->instances.orv_instance_sync(inst.handle(), Value(static_cast<int>(kind)));
}

double ClientLink::statistic_get(std::string_view name) const {
  return client_->statistics.orv_statistic_get(std::string(name));
}

void ClientLink::statistic_set(std::string_view name, double value) {
  client_->statistics.orv_statistic_set(std::string(name), Value(value));
}

void ClientLink::set_p2p_script(ScriptId script) {
  client_->callbacks.orv_script_set_p2p(Value(script.value));
}

}  // namespace cf::match
