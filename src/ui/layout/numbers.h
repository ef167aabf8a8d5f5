#pragma once
// Slot values are doubles that documents may set to anything; these turn them into integers and
// colours without undefined behaviour for NaN, infinities or huge numbers.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/colour.h"

namespace cf::layout {

inline long long saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.0e18) return 9000000000000000000LL;
  if (v <= -9.0e18) return -9000000000000000000LL;
  return static_cast<long long>(v);
}

inline int to_int(double v) {
  long long n = saturate(std::round(v));
  if (n > 2147483647LL) return 2147483647;
  if (n < -2147483647LL) return -2147483647;
  return static_cast<int>(n);
}

inline Colour colour_of(double v) {
  long long n = saturate(std::round(v));
  return Colour(static_cast<std::uint32_t>(n < 0 ? 0 : (n > 0xFFFFFF ? n & 0xFFFFFF : n)));
}

// A number as text: whole numbers without decimals, as the error texts show them.
std::string number_text(double v);

}  // namespace cf::layout
