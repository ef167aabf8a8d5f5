#pragma once
// The tween curves. The ease curve is sampled once into a table: entry i holds the curve's y at
// x = (i + 1) / 3000, so a look-up never searches for a root during a step.
#include <array>

namespace cf::layout {

inline constexpr int kEaseEntries = 3000;
namespace tween_type {
inline constexpr int linear = 0, sine = 1, ease = 2, shake = 3;
}

class EaseTable final {
 public:
  EaseTable();
  double at(int i) const { return table_[i]; }
  // The eased value of progress p under a curve; false for a curve that is none of the four.
  bool eased(double curve, double p, double& out) const;

 private:
  std::array<double, kEaseEntries> table_{};
};

// y of the cubic timing curve with control points (0.25, 0.1) and (0.25, 1) at a given x.
double ease_curve(double x);

}  // namespace cf::layout
