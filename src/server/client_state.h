#pragma once
// What the server holds for one connection: who logged in on it, the slot tables of both
// directions, and the player's present state that a newcomer is shown.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/base/value.h"
#include "server/player_id.h"
#include "server/stored_value.h"
#include "service/wire/slots.h"

namespace cf::server {

// A published variable as it came: its value and the form the sender chose for it.
struct PublishedVariable {
  Value value;
  std::uint8_t send_type = 0;
};

struct Position {
  double x = 0;
  double y = 0;
  double speed = 0;
  double direction = 0;
};

struct Login {
  PlayerId id;
  std::string name;
  bool guest = false;
  bool moderator = false;
};

struct ClientState {
  std::optional<Login> login;
  bool login_pending = false;

  wire::NameSlotTable rx_names;
  wire::PlayerSlotTable rx_players;
  std::array<wire::NameSlotSender, wire::kVariableKinds> tx_names{
      wire::NameSlotSender(wire::VariableKind::player),
      wire::NameSlotSender(wire::VariableKind::global),
      wire::NameSlotSender(wire::VariableKind::player_storage),
      wire::NameSlotSender(wire::VariableKind::game_storage),
      wire::NameSlotSender(wire::VariableKind::sync_body),
      wire::NameSlotSender(wire::VariableKind::instance)};
  wire::PlayerSlotSender tx_players;

  std::map<std::string, PublishedVariable> variables;
  std::size_t variable_bytes = 0;
  std::optional<Position> position;
  double team = 0;
  bool team_only_chat = false;

  std::map<std::string, StoredValue> player_store;

  std::chrono::steady_clock::time_point ping_sent{};
  int ping_ms = 0;
};

}  // namespace cf::server
