#pragma once
// The fields the client keeps on game instances. A game kind that the client drives derives from
// the matching struct next to Instance; the client finds them with a dynamic_cast.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/base/value.h"
#include "service/state/sync_id.h"
#include "service/wire/player_id.h"

namespace cf::service {

// A view of another player (and the own player object, which carries only `player_id`).
struct PlayerFields {
  virtual ~PlayerFields() = default;
  PlayerId player_id;
  std::string name;
  std::string last_chat_message;
  std::int64_t last_chat_time = 0;
  std::uint32_t last_chat_color = 0;
  double room_id = 0;
};

// A synchronised instance.
struct SyncedFields {
  virtual ~SyncedFields() = default;
  PlayerId owner;
  SyncId sync_id;
  // The synchronised variables; filled during user event 12 only.
  std::unordered_map<std::string, Value> variable_map;
  double last_x = 0, last_y = 0;  // position at the previous frame, for the speed polyfill
};

// The user event that runs on every synchronised instance once the client has set it up.
inline constexpr int kSyncedEvent = 12;

}  // namespace cf::service
