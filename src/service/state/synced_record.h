#pragma once
// The record of one extended or full synchronised instance, the same on every client.
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/state/smoothing.h"
#include "service/state/sync_id.h"
#include "service/wire/player_id.h"
#include "service/wire/position_message.h"

namespace cf::service {

struct SyncedRecord {
  SyncId id;
  InstanceHandle instance;  // none on a receiver until linked
  wire::Position values;    // what the owner sends
  Smoothing motion;         // the shown position ("x", "y") follows the received one
  bool stepped = false;     // the shown speed and direction exist from the first step
  bool full = false;
  PlayerId owner;
  bool has_moved = false;
  std::vector<std::string> changed;  // variable names to send on the next step
  std::vector<std::string> names;
  std::unordered_map<std::string, Value> vars;
  std::unordered_map<std::string, double> precision;
};

// Where an operation may name an instance by its sync id or by its handle.
using SyncTarget = std::variant<SyncId, InstanceHandle>;

}  // namespace cf::service
