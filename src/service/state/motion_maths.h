#pragma once
// Positions as they travel: finite checks, and the whole number a coordinate travels as.
#include <cmath>
#include <cstdint>

#include "platform/base/value.h"

namespace cf::service {

inline bool finite(double v) {
  return std::isfinite(v);
}

// A coordinate as the whole number that travels; values beyond s32 are held at its ends.
inline std::int64_t whole(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::round(v);
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483648.0) return -2147483648LL;
  return static_cast<std::int64_t>(r);
}

// Assigns only a finite number: a received NaN or infinity never reaches an instance.
inline void set_finite(double& field, double v) {
  if (std::isfinite(v)) field = v;
}

}  // namespace cf::service
