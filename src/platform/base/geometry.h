#pragma once
// Angles are degrees, counterclockwise, 0 to the right; y grows downward.
#include <cmath>
#include <numbers>

namespace cf {

struct Vec2 {
  double x = 0;
  double y = 0;
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Rect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  constexpr double width() const { return x2 - x1; }
  constexpr double height() const { return y2 - y1; }
};

inline double deg_to_rad(double d) {
  return d * std::numbers::pi / 180.0;
}
inline double rad_to_deg(double r) {
  return r * 180.0 / std::numbers::pi;
}

inline double point_distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}
// Direction from the first point to the second, 0..360.
inline double point_direction(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  double d = rad_to_deg(std::atan2(-(y2 - y1), x2 - x1));
  return d < 0 ? d + 360 : d;
}
inline double lengthdir_x(double len, double dir) {
  return len * std::cos(deg_to_rad(dir));
}
inline double lengthdir_y(double len, double dir) {
  return -len * std::sin(deg_to_rad(dir));
}
// The smallest signed difference from b to a, in -180..180.
inline double angle_difference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
// An angle brought into 0 (inclusive) to 360 (exclusive).
inline double wrap_degrees(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360 : d;
}

}  // namespace cf
