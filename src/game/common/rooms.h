#pragma once
// Room numbers and the match room's size. The storm, the minimap and the ship's forced jump
// depend on the size, so it is a rule here and the map must match it.
#include "platform/base/ids.h"

namespace cf::rooms {

inline constexpr RoomId room0{10};  // the match; the front end's rooms take 0 to 9
inline constexpr int kMatchWidth = 19200;
inline constexpr int kMatchHeight = 2400;

}  // namespace cf::rooms
