#pragma once
// Numbers from the game or the service as whole numbers. The game's numbers are doubles; a cast
// of NaN or of a value beyond the target's range is undefined, so every such number passes here.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace cf::service {

// The number without its fraction (towards zero, as the game's integer arguments are taken);
// nothing for NaN, an infinity or a value outside the range of T.
template <class T = std::int32_t>
std::optional<T> checked_whole(double v) {
  static_assert(std::numeric_limits<T>::is_integer && sizeof(T) <= 4);
  const double t = std::trunc(v);
  if (!(t >= static_cast<double>(std::numeric_limits<T>::min()) &&
        t <= static_cast<double>(std::numeric_limits<T>::max()))) {
    return std::nullopt;
  }
  return static_cast<T>(t);
}

// The same, a value beyond the range giving its nearest end and NaN giving `nan_value`.
template <class T = std::int32_t>
T clamped_whole(double v, T nan_value = 0) {
  if (std::isnan(v)) return nan_value;
  if (const auto w = checked_whole<T>(v)) return *w;
  return v < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace cf::service
