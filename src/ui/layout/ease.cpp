#include "ui/layout/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cf::layout {
namespace {
constexpr double kX1 = 0.25, kY1 = 0.1, kX2 = 0.25, kY2 = 1.0;

double bezier(double t, double a, double b) {
  const double u = 1 - t;
  return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}
double bezier_slope(double t, double a, double b) {
  const double u = 1 - t;
  return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}
}  // namespace

double ease_curve(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  // Newton from t = x, kept inside a shrinking bracket so that a flat slope cannot throw it out.
  double lo = 0, hi = 1, t = x;
  for (int i = 0; i < 60; ++i) {
    const double err = bezier(t, kX1, kX2) - x;
    if (std::fabs(err) < 1e-14) break;
    if (err > 0)
      hi = t;
    else
      lo = t;
    const double slope = bezier_slope(t, kX1, kX2);
    double next = slope > 1e-12 ? t - err / slope : (lo + hi) / 2;
    if (next <= lo || next >= hi) next = (lo + hi) / 2;
    t = next;
  }
  return bezier(t, kY1, kY2);
}

EaseTable::EaseTable() {
  for (int i = 0; i < kEaseEntries; ++i)
    table_[i] = ease_curve(static_cast<double>(i + 1) / kEaseEntries);
}

bool EaseTable::eased(double curve, double p, double& out) const {
  if (curve == tween_type::linear) {
    out = p;
  } else if (curve == tween_type::sine) {
    out = std::sin(p * std::numbers::pi / 2);
  } else if (curve == tween_type::ease) {
    double idx = std::floor(kEaseEntries * p);
    out = table_[static_cast<int>(
        std::clamp(std::isnan(idx) ? 0.0 : idx, 0.0, static_cast<double>(kEaseEntries - 1)))];
  } else if (curve == tween_type::shake) {
    out = std::sin(10 * std::numbers::pi * p) * (1 - p) * 5;
  } else {
    return false;
  }
  return true;
}

}  // namespace cf::layout
