#pragma once
// How long a game bears a lost connection before it gives up on it: a match ends as its quit
// button ends it, and a logged-in game outside a match starts again, so that its login connects.
#include "platform/engine.h"

namespace cf {

inline constexpr int kLostConnectionPatience = 3 * kStepsPerSecond;  // frames

}  // namespace cf
