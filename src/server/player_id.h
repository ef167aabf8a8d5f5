#pragma once
// Player ids: accounts keep theirs for good; guests get one above 2^32 for one login.
#include <cstdint>

#include "service/wire/player_id.h"

namespace cf::server {

// Chat uses 65534 and 65535 for unnamed and server lines, and 0 means nobody.
constexpr bool is_reserved_player_id(std::int64_t id) {
  return id == 0 || id == 65534 || id == 65535;
}

constexpr std::int64_t kFirstGuestId = std::int64_t{1} << 32;

constexpr bool is_guest(PlayerId id) {
  return id.value >= kFirstGuestId;
}

}  // namespace cf::server
