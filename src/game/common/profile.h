#pragma once
// The player's profile: what the front end loads from the saves and the lobby, and the match
// reads. The front end owns it; a Game holds one.
#include <filesystem>

#include "game/common/sprites.h"

namespace cf {

struct Profile {
  double orbshop = 0;                             // shop balance of orbs
  SpriteId sprite = sprites::kDefaultCube;        // worn cube skin
  SpriteId sprite2 = sprites::kDefaultParachute;  // worn parachute
  double xstorm = 0;                              // x of the storm's left wall: 0, -5000 or -10000
  std::filesystem::path config_ini;               // the save that holds the balance
};

}  // namespace cf
