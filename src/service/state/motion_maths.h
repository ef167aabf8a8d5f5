#pragma once
// Positions as they travel: finite checks.
#include <cmath>
#include <cstdint>

#include "platform/base/value.h"

namespace cf::service {

inline bool finite(double v) {
  return std::isfinite(v);
}

// Assigns only a finite number: a received NaN or infinity never reaches an instance.
inline void set_finite(double& field, double v) {
  if (std::isfinite(v)) field = v;
}

}  // namespace cf::service
