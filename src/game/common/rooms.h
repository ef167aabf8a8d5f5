#pragma once
// Room numbers and the match room's size. The storm, the minimap and the ship's forced jump
// depend on the size, so it is a rule here and the map must match it.
#include "platform/base/ids.h"

namespace cf::rooms {

// The match; the front end's rooms take 0 to 4 before it and 11 on after it (front_rooms.h).
inline constexpr RoomId room0{10};
inline constexpr int kMatchWidth = 19200;
inline constexpr int kMatchHeight = 2400;

}  // namespace cf::rooms
