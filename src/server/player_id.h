#pragma once
// A player's 64-bit id. Accounts keep theirs for good; guests get one above 2^32 for one login.
#include <cstdint>

namespace cf::server {

enum class PlayerId : std::uint64_t {};

constexpr std::uint64_t raw(PlayerId id) { return static_cast<std::uint64_t>(id); }

// Chat uses 65534 and 65535 for unnamed and server lines, and 0 means nobody.
constexpr bool is_reserved_player_id(std::uint64_t id) {
  return id == 0 || id == 65534 || id == 65535;
}

constexpr std::uint64_t kFirstGuestId = std::uint64_t{1} << 32;

}  // namespace cf::server
