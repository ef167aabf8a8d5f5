/*
 * Builds convex outlines from sprites, rectangles and segments, and tests whether they overlap.
 * Each outline carries a bounding box, kept up to date as points are added, which rejects distant
 * pairs cheaply. The remaining pairs are projected onto candidate axes, and one axis with a gap
 * proves them apart. Upright rectangles skip the projections, since their boxes describe them
 * exactly. Shapes that merely touch do not overlap.
 */
#include "platform/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assets.h"

namespace cf {
namespace {

// Rounding in turned shapes must not make abutting shapes touch.
constexpr double kEpsilon = 1e-7;

// Starts inside out, so the first projected point sets both ends.
struct Span {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
};

Span project(const ConvexShape& s, Vec2 axis) {
  Span span;
  for (int i = 0; i < s.count; ++i) {
    double d = s.points[i].x * axis.x + s.points[i].y * axis.y;
    span.lo = std::min(span.lo, d);
    span.hi = std::max(span.hi, d);
  }
  return span;
}

bool separated_on(const ConvexShape& a, const ConvexShape& b, Vec2 axis) {
  double len = std::hypot(axis.x, axis.y);
  // Coincident points give no direction. False here means only that this axis proves nothing; the
  // others still decide.
  if (len < 1e-12) return false;
  // Unit length makes the projections true distances, so kEpsilon means the same for long and
  // short edges.
  axis = {axis.x / len, axis.y / len};
  Span sa = project(a, axis);
  Span sb = project(b, axis);
  return sa.hi <= sb.lo + kEpsilon || sb.hi <= sa.lo + kEpsilon;
}

// True when one of `s`'s edge normals separates the two.
bool edges_separate(const ConvexShape& s, const ConvexShape& a, const ConvexShape& b) {
  if (s.count == 1) return false;
  // A segment's way back is the same line, so one normal is enough.
  int edges = s.count == 2 ? 1 : s.count;
  for (int i = 0; i < edges; ++i) {
    Vec2 p = s.points[i];
    Vec2 q = s.points[(i + 1) % s.count];
    if (separated_on(a, b, {q.y - p.y, p.x - q.x})) return true;
  }
  return false;
}

}  // namespace

void ConvexShape::add(Vec2 p) {
  // Points beyond the limit are dropped and do not widen the box.
  if (count >= kMaxShapePoints) return;
  if (count == 0) {
    // The first point replaces the box instead of extending it, otherwise the box's earlier
    // corners would count as part of the shape.
    box = {p.x, p.y, p.x, p.y};
  } else {
    box.x1 = std::min(box.x1, p.x);
    box.y1 = std::min(box.y1, p.y);
    box.x2 = std::max(box.x2, p.x);
    box.y2 = std::max(box.y2, p.y);
  }
  points[static_cast<std::size_t>(count++)] = p;
}

ConvexShape place_shape(const SpriteDef& sprite, double x, double y, double xscale, double yscale,
                        double angle) {
  ConvexShape out;
  const ContactShape& cs = sprite.shape;
  if (cs.kind == ShapeKind::None) return out;
  Rect box = cs.box;
  if (box.width() <= 0 || box.height() <= 0)
    box = {0, 0, double(sprite.width), double(sprite.height)};
  double c = 1, s = 0;
  if (angle != 0) {
    c = std::cos(deg_to_rad(angle));
    s = std::sin(deg_to_rad(angle));
    // Exact quarter turns keep axis-aligned edges exact.
    if (std::fmod(std::abs(angle), 90.0) == 0) {
      // The cosine of 90 degrees comes out as a tiny nonzero number; rounding makes it 0, which
      // the `aligned` test below relies on.
      c = std::round(c);
      s = std::round(s);
    }
  }
  auto place = [&](Vec2 p) {
    // Scaling about the origin comes before turning. With angle 90, a point 10 to the right of the
    // origin lands at (x, y - 10).
    double lx = (p.x - sprite.origin.x) * xscale;
    double ly = (p.y - sprite.origin.y) * yscale;
    out.add({x + lx * c + ly * s, y - lx * s + ly * c});
  };
  switch (cs.kind) {
    case ShapeKind::Rectangle:
      place({box.x1, box.y1});
      place({box.x2, box.y1});
      place({box.x2, box.y2});
      place({box.x1, box.y2});
      out.aligned = c == 0 || s == 0;
      break;
    case ShapeKind::Ellipse: {
      double cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
      double rx = box.width() / 2, ry = box.height() / 2;
      // The corners lie on the ellipse, so the polygon is slightly smaller than the curve.
      for (int i = 0; i < kMaxShapePoints; ++i) {
        double t = 2 * std::numbers::pi * i / kMaxShapePoints;
        place({cx + rx * std::cos(t), cy + ry * std::sin(t)});
      }
      break;
    }
    case ShapeKind::Polygon:
      for (Vec2 p : cs.points)
        place(p);
      break;
    case ShapeKind::None:
      break;
  }
  return out;
}

ConvexShape rect_shape(Rect r) {
  ConvexShape out;
  // Corners may come in either order.
  double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
  double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
  out.add({x1, y1});
  out.add({x2, y1});
  out.add({x2, y2});
  out.add({x1, y2});
  out.aligned = true;
  return out;
}

ConvexShape segment_shape(Vec2 a, Vec2 b) {
  ConvexShape out;
  out.add(a);
  // Equal ends leave a single point, so no edge of zero length arises.
  if (a != b) out.add(b);
  return out;
}

bool overlaps(const ConvexShape& a, const ConvexShape& b) {
  if (a.empty() || b.empty()) return false;
  if (a.box.x2 < b.box.x1 || b.box.x2 < a.box.x1 || a.box.y2 < b.box.y1 || b.box.y2 < a.box.y1)
    return false;
  if (a.aligned && b.aligned) {
    // Boxes 0..10 and 10..20 only abut: 10 + kEpsilon < 10 fails, so they do not overlap.
    return a.box.x1 + kEpsilon < b.box.x2 && b.box.x1 + kEpsilon < a.box.x2 &&
           a.box.y1 + kEpsilon < b.box.y2 && b.box.y1 + kEpsilon < a.box.y2;
  }
  // A point or a segment has no area of its own: it touches what it enters.
  if (a.count <= 2 && b.count <= 2) return false;
  // For convex shapes the edge normals of both are enough: if none shows a gap, they overlap.
  if (edges_separate(a, a, b) || edges_separate(b, a, b)) return false;
  return true;
}

bool overlaps_circle(const ConvexShape& a, Vec2 centre, double radius) {
  if (a.count < 3 || radius <= 0) return false;
  ConvexShape c;
  c.add(centre);
  auto separated = [&](Vec2 axis) {
    double len = std::hypot(axis.x, axis.y);
    if (len < 1e-12) return false;
    axis = {axis.x / len, axis.y / len};
    Span sa = project(a, axis);
    double d = centre.x * axis.x + centre.y * axis.y;
    // On a unit axis the circle covers its centre's projection plus and minus the radius.
    return sa.hi <= d - radius + kEpsilon || d + radius <= sa.lo + kEpsilon;
  };
  for (int i = 0; i < a.count; ++i) {
    Vec2 p = a.points[i];
    Vec2 q = a.points[(i + 1) % a.count];
    if (separated({q.y - p.y, p.x - q.x})) return false;
    // Edge normals alone miss gaps at corners. For a square 0..10 and a circle at (13, 14) of
    // radius 4.5, both edge directions overlap, but the corner (10, 10) is 5 away and this axis
    // separates them.
    if (separated({p.x - centre.x, p.y - centre.y})) return false;
  }
  return true;
}

}  // namespace cf
