#pragma once
#include <cmath>
#include <cstdint>

#include "platform/base/ids.h"

namespace cf::layout {

// An element of the store; -1 names none.
using ElementId = Id<struct ElementTag>;

// Slots hold ids as numbers; a number that is not a whole id names nothing.
inline ElementId element_of(double n) {
  if (!(n >= 0 && n < 2147483647.0) || n != std::floor(n)) return ElementId{};
  return ElementId{static_cast<std::int32_t>(n)};
}

}  // namespace cf::layout
