#pragma once
// What the server holds for one connection: who logged in on it, the slot tables of both
// directions, and the player's present state that a newcomer is shown.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/base/value.h"
#include "server/player_id.h"
#include "server/slot_tables.h"
#include "server/stored_value.h"
#include "service/wire/position_message.h"
#include "service/wire/slots.h"

namespace cf::server {

// A published variable as it came: its value and the form the sender chose for it.
struct PublishedVariable {
  Value value;
  std::uint8_t send_type = 0;
  std::string key;           // the name with the send type, for the receivers' name slots
  std::size_t key_hash = 0;  // slot_key_hash(key), once for all receivers; 0 when not taken
};

using Position = wire::Position;

struct Login {
  PlayerId id;
  std::string name;
  bool guest = false;
  bool moderator = false;
};

// What a client did in the second that began at `since`, against a bound of that many a second.
struct CountInSecond {
  std::chrono::steady_clock::time_point since{};
  std::size_t count = 0;

  // Counts n more; false once the second's count passes the bound.
  bool add(std::size_t n, std::size_t bound,
           std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
    if (now - since >= std::chrono::seconds(1)) {
      since = now;
      count = 0;
    }
    count += n;
    return count <= bound;
  }
};

struct ClientState {
  // First: every relay to this client looks its sender up here, and a variable its name.
  PlayerSlots tx_players;
  std::array<NameSlots, wire::kVariableKinds> tx_names{
      NameSlots(wire::VariableKind::player),         NameSlots(wire::VariableKind::global),
      NameSlots(wire::VariableKind::player_storage), NameSlots(wire::VariableKind::game_storage),
      NameSlots(wire::VariableKind::sync_body),      NameSlots(wire::VariableKind::instance)};
  std::optional<Login> login;
  bool login_pending = false;
  bool registering = false;  // one password hash at a time per connection

  NameTable rx_names;
  // The held_bytes of the names defined out of a login, since the connection opened or the
  // last logout.
  std::size_t slot_names_before_login = 0;
  wire::PlayerSlotTable rx_players;

  std::map<std::string, PublishedVariable> variables;
  std::size_t variable_bytes = 0;  // held_bytes of the variables but the server's "xstorm"
  std::optional<Position> position;
  // The players this client has come to see but not yet been shown, in the order they came,
  // each with whether it came by logging in: they are shown as the client's output drains, and
  // nothing of theirs is relayed to it before.
  std::deque<std::pair<PlayerId, bool>> unshown_order;
  std::unordered_set<PlayerId> unshown;
  double team = 0;
  bool team_only_chat = false;

  std::map<std::string, StoredValue> player_store;

  std::chrono::steady_clock::time_point ping_sent{};
  int ping_ms = 0;

  CountInSecond scores;  // highscore submissions
  // What the client's messages made the server write to the data folder: the writes, and the
  // bytes of data blocks.
  CountInSecond writes;
  CountInSecond block_bytes;
};

}  // namespace cf::server
