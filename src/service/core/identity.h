#pragma once
// What the service told the client about itself: the own player, the master player, the ping,
// the service's clock and status. Each holds the last value received.
#include <cstdint>
#include <string>

#include "service/wire/player_id.h"

namespace cf::service {

struct Identity {
  PlayerId player_id;
  std::string name;
  int admin_rights = 0;
  bool guest = false;
  PlayerId master_player{-1};
  int ping_ms = 0;
  double subtract_time = 0;  // seconds between the local clock and the service's
  int status = 1;
};

}  // namespace cf::service
