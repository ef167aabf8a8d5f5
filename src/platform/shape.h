#pragma once
// Convex contact shapes in room coordinates and their precise overlap tests. Overlap needs a
// positive area: shapes that only share an edge or a corner do not touch.
#include <array>
#include <cstdint>

#include "platform/base/geometry.h"

namespace cf {

struct SpriteDef;

inline constexpr int kMaxShapePoints = 16;  // an ellipse is this many corners

struct ConvexShape {
  std::array<Vec2, kMaxShapePoints> points{};
  int count = 0;         // 0: no shape; 1: a point; 2: a segment
  Rect box;              // the bounding box of the points
  bool aligned = false;  // an upright rectangle: the box is the shape
  bool empty() const { return count == 0; }
  void add(Vec2 p);
};

// A sprite's shape placed at (x, y), turned by `angle` and scaled, around the sprite's origin.
ConvexShape place_shape(const SpriteDef& sprite, double x, double y, double xscale, double yscale,
                        double angle);
// The area [x1, x2) x [y1, y2) (corners in any order).
ConvexShape rect_shape(Rect r);
ConvexShape segment_shape(Vec2 a, Vec2 b);

bool overlaps(const ConvexShape& a, const ConvexShape& b);
bool overlaps_circle(const ConvexShape& a, Vec2 centre, double radius);
// Boxes that share only an edge do not overlap.
inline bool boxes_overlap(const Rect& a, const Rect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

}  // namespace cf
