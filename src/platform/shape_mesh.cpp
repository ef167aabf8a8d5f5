/*
 * Turns rectangles, lines, discs and rounded rectangles into triangles appended to the caller's
 * vertex list. Straight shapes end in quad, while curved ones first become a ring of points from
 * arc, which polygon closes as a fan of triangles or as one line per edge. Nothing is kept between
 * calls and vertices already in the list stay as they are, so several shapes can share one list,
 * in call order.
 */
#include "platform/shape_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cf::mesh {
namespace {

Vertex vertex(Vec2 p, Colour c, double alpha, double u = 0, double v = 0) {
  return Vertex{static_cast<float>(p.x),   static_cast<float>(p.y), c,
                static_cast<float>(alpha), static_cast<float>(u),   static_cast<float>(v)};
}

// The corner count grows with the radius: 40 gives 30 corners. Radii up to 16 get 12, so that
// small discs still look round, and those from 128 up get 96, which bounds the vertices.
int segments_for(double r) {
  return std::clamp(static_cast<int>(std::ceil(r * 0.75)), 12, 96);
}

// Points along an arc from angle a0 to a1 (radians, y down), both ends included.
void arc(std::vector<Vec2>& pts, Vec2 c, double r, double a0, double a1, int n) {
  // The loop runs to n itself, so n segments give n + 1 points.
  for (int i = 0; i <= n; ++i) {
    double a = a0 + (a1 - a0) * i / n;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}

// A closed polygon as a fan (filled) or as a band of `width` inward (outline).
void polygon(std::vector<Vertex>& out, const std::vector<Vec2>& pts, Vec2 centre, bool outline,
             Colour c, double alpha, double width) {
  std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The modulo joins the last point to the first, so the ring must not repeat its first point.
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    if (outline) {
      line(out, a, b, width, c, alpha);
    } else {
      // A fan fills the shape properly only when the centre sees every edge, as it does in a
      // convex shape.
      triangle(out, centre, a, b, c, alpha);
    }
  }
}

}  // namespace

void quad(std::vector<Vertex>& out, const std::array<Vec2, 4>& p, const std::array<Colour, 4>& c,
          double alpha, Rect uv) {
  // Both triangles share the diagonal from p[0] to p[2], which is why those two vertices are
  // appended twice.
  Vertex v0 = vertex(p[0], c[0], alpha, uv.x1, uv.y1);
  Vertex v1 = vertex(p[1], c[1], alpha, uv.x2, uv.y1);
  Vertex v2 = vertex(p[2], c[2], alpha, uv.x2, uv.y2);
  Vertex v3 = vertex(p[3], c[3], alpha, uv.x1, uv.y2);
  out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

void rect(std::vector<Vertex>& out, Rect r, Colour c, double alpha) {
  quad(out, {Vec2{r.x1, r.y1}, Vec2{r.x2, r.y1}, Vec2{r.x2, r.y2}, Vec2{r.x1, r.y2}}, {c, c, c, c},
       alpha);
}

void gradient(std::vector<Vertex>& out, Rect r, const std::array<Colour, 4>& c, double alpha) {
  constexpr int n = kGradientCells;
  // Gives the place and colour of a grid corner from its indices alone, so neighbouring cells
  // agree exactly on the corners they share and no seam shows.
  auto at = [&](int i, int j) {
    double u = static_cast<double>(i) / n, v = static_cast<double>(j) / n;
    Colour top = merge_colour(c[0], c[1], u);
    // Corners run clockwise from the top left, so the bottom edge goes from c[3] to c[2].
    Colour bottom = merge_colour(c[3], c[2], u);
    return std::pair{Vec2{r.x1 + r.width() * u, r.y1 + r.height() * v},
                     merge_colour(top, bottom, v)};
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      auto [p0, c0] = at(i, j);
      auto [p1, c1] = at(i + 1, j);
      auto [p2, c2] = at(i + 1, j + 1);
      auto [p3, c3] = at(i, j + 1);
      quad(out, {p0, p1, p2, p3}, {c0, c1, c2, c3}, alpha);
    }
  }
}

void rect_outline(std::vector<Vertex>& out, Rect r, Colour c, double alpha, double w) {
  double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
  double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
  // The top and bottom bands take the full width and the sides fit between them. A 10 by 10 box
  // with w = 1 has sides from y1 + 1 to y1 + 9, so the corners are not blended twice when alpha is
  // below 1.
  rect(out, {x1, y1, x2, y1 + w}, c, alpha);
  rect(out, {x1, y2 - w, x2, y2}, c, alpha);
  rect(out, {x1, y1 + w, x1 + w, y2 - w}, c, alpha);
  rect(out, {x2 - w, y1 + w, x2, y2 - w}, c, alpha);
}

void line(std::vector<Vertex>& out, Vec2 a, Vec2 b, double width, Colour c, double alpha) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len = std::hypot(dx, dy);
  // A line without length has no direction, and the division below would give NaN.
  if (len <= 0) return;
  // Half the width along the normal, to each side: from (0, 0) to (10, 0) with width 2, the quad
  // covers y from -1 to 1.
  double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  quad(out,
       {Vec2{a.x + nx, a.y + ny}, Vec2{b.x + nx, b.y + ny}, Vec2{b.x - nx, b.y - ny},
        Vec2{a.x - nx, a.y - ny}},
       {c, c, c, c}, alpha);
}

void triangle(std::vector<Vertex>& out, Vec2 a, Vec2 b, Vec2 c, Colour colour, double alpha) {
  out.insert(out.end(),
             {vertex(a, colour, alpha), vertex(b, colour, alpha), vertex(c, colour, alpha)});
}

void circle(std::vector<Vertex>& out, Vec2 centre, double r, bool outline, Colour c, double alpha,
            double width) {
  if (r <= 0) return;
  int n = segments_for(r);
  std::vector<Vec2> pts;
  arc(pts, centre, r, 0, 2 * std::numbers::pi, n);
  pts.pop_back();  // the last point repeats the first
  polygon(out, pts, centre, outline, c, alpha, width);
}

void roundrect(std::vector<Vertex>& out, Rect r, double radius, bool outline, Colour c,
               double alpha, double width) {
  double x1 = std::min(r.x1, r.x2), x2 = std::max(r.x1, r.x2);
  double y1 = std::min(r.y1, r.y2), y2 = std::max(r.y1, r.y2);
  // The radius stops at half the shorter side, 5 for a 20 by 10 box, so that the corner arcs
  // cannot cross. The sorting above keeps the clamp's upper bound from going negative.
  double rad = std::clamp(radius, 0.0, std::min(x2 - x1, y2 - y1) / 2);
  if (rad <= 0) {
    outline ? rect_outline(out, {x1, y1, x2, y2}, c, alpha, width)
            : rect(out, {x1, y1, x2, y2}, c, alpha);
    return;
  }
  constexpr double q = std::numbers::pi / 2;
  int n = std::max(3, segments_for(rad) / 4);
  std::vector<Vec2> pts;
  // With y down, -q points up, so the four arcs run clockwise on screen from the top right corner.
  // The straight sides are not added as such: they are the edges polygon draws between the end of
  // one arc and the start of the next.
  arc(pts, {x2 - rad, y1 + rad}, rad, -q, 0, n);
  arc(pts, {x2 - rad, y2 - rad}, rad, 0, q, n);
  arc(pts, {x1 + rad, y2 - rad}, rad, q, 2 * q, n);
  arc(pts, {x1 + rad, y1 + rad}, rad, 2 * q, 3 * q, n);
  polygon(out, pts, {(x1 + x2) / 2, (y1 + y2) / 2}, outline, c, alpha, width);
}

}  // namespace cf::mesh
