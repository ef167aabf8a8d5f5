#pragma once
// Colours of the art's palette that the game draws with itself (docs/art.md).
#include "platform/base/colour.h"

namespace cf::palette {

inline constexpr Colour ink = Colour::rgb(0x1b, 0x15, 0x30);  // outlines, dark text

}  // namespace cf::palette
