#pragma once
// Both sides' slot tables of one connection. A new connection starts them afresh: the peer of a
// new connection has seen none of the earlier definitions.
#include <array>

#include "service/wire/slots.h"

namespace cf::service {

struct SlotCaches {
  std::array<wire::NameSlotSender, wire::kVariableKinds> names_out = {
      wire::NameSlotSender(wire::VariableKind::player),
      wire::NameSlotSender(wire::VariableKind::global),
      wire::NameSlotSender(wire::VariableKind::player_storage),
      wire::NameSlotSender(wire::VariableKind::game_storage),
      wire::NameSlotSender(wire::VariableKind::sync_body),
      wire::NameSlotSender(wire::VariableKind::instance)};
  wire::PlayerSlotSender players_out;
  wire::NameSlotTable names_in;
  wire::PlayerSlotTable players_in;

  wire::NameSlotSender& out(wire::VariableKind kind) {
    return names_out[static_cast<std::size_t>(kind)];
  }
  void reset() {
    for (auto& s : names_out)
      s.reset();
    players_out.reset();
    names_in.reset();
    players_in.reset();
  }
};

}  // namespace cf::service
