// The minimap's drawing, in the colours of the game's palette: sky, the land and what stands on
// it, the storm beyond the room's ends, and a dark band along the bottom for the storm clock.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/match/minimap/minimap_picture.h"

namespace cf::minimap {

namespace {

constexpr const char* kInk = "#1b1530";
constexpr double kLine = 0.6;  // outline width: thick for a picture this small

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s(buf);
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string rect(double x1, double y1, double x2, double y2, const char* fill,
                 const std::string& extra = {}) {
  return "<rect x=\"" + num(x1) + "\" y=\"" + num(y1) + "\" width=\"" + num(x2 - x1) +
         "\" height=\"" + num(y2 - y1) + "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

std::string outlined() {
  return std::string(" stroke=\"") + kInk + "\" stroke-width=\"" + num(kLine) + "\"";
}

std::string polygon(std::initializer_list<std::pair<double, double>> points, const char* fill) {
  std::string s = "<polygon points=\"";
  for (const auto& [x, y] : points)
    s += num(x) + "," + num(y) + " ";
  s.back() = '"';
  return s + " fill=\"" + fill + "\"" + outlined() + "/>\n";
}

std::string ellipse(double cx, double cy, double rx, double ry, const char* fill) {
  return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" +
         num(ry) + "\" fill=\"" + fill + "\"" + outlined() + "/>\n";
}

std::string cell_svg(const Cell& c) {
  const double w = c.x2 - c.x1, mid = (c.x1 + c.x2) / 2;
  switch (c.look) {
    case Look::Ground:
      // Grass on top of the earth, down to the bottom of the picture and a pixel past its
      // right end, so that no seam shows between two pieces.
      return rect(c.x1, c.y1, c.x2 + 1, kHeight, "#1f8f4a") +
             rect(c.x1, c.y1, c.x2 + 1, std::min(c.y1 + 3, c.y2), "#4fd14f");
    case Look::Block:
      return rect(c.x1, c.y1, c.x2, c.y2, "#c9cedb", outlined());
    case Look::RampUp:
      return polygon({{c.x1, c.y2}, {c.x2, c.y1}, {c.x2, c.y2}}, "#4fd14f");
    case Look::RampDown:
      return polygon({{c.x1, c.y1}, {c.x2, c.y2}, {c.x1, c.y2}}, "#4fd14f");
    case Look::Spike:
      return polygon({{c.x1, c.y2}, {mid, c.y1}, {c.x2, c.y2}}, "#e8343a");
    case Look::Pad:
      return rect(c.x1, c.y1, c.x2, c.y2, "#ff6fae", outlined());
    case Look::Tree: {
      // A trunk under a crown that fills the top of the tree's box, as in the tree's picture.
      const double rx = w * 0.6, ry = (c.y2 - c.y1) * 0.3;
      return rect(mid - 1, c.y1 + ry, mid + 1, c.y2, "#5e3419") +
             ellipse(mid, c.y1 + ry, rx, ry, "#4fd14f");
    }
    case Look::Rock:
      return ellipse(mid, (c.y1 + c.y2) / 2, w / 2, (c.y2 - c.y1) / 2, "#8a8fa3");
    case Look::Chest:
      return rect(c.x1, c.y1, c.x2, c.y2, "#ffd23f", outlined());
  }
  return {};
}

// Violet with lighter slanting streaks, each cut to the side it lies on, and a white line where
// the room ends.
std::string storm(double x1, double x2, double edge) {
  std::string s = rect(x1, 0, x2, kHeight, "#5a2a8a");
  constexpr double kStep = 14;
  for (double a = x1 - kHeight; a < x2; a += kStep) {
    // The streak runs from (a, bottom) to (a + height, top); keep the stretch inside x1..x2.
    const double t0 = std::max(0.0, (x1 - a) / kHeight), t1 = std::min(1.0, (x2 - a) / kHeight);
    if (t1 <= t0) continue;
    s += "<line x1=\"" + num(a + t0 * kHeight) + "\" y1=\"" + num(kHeight * (1 - t0)) + "\" x2=\"" +
         num(a + t1 * kHeight) + "\" y2=\"" + num(kHeight * (1 - t1)) +
         "\" stroke=\"#8a4fff\" stroke-width=\"3\"/>\n";
  }
  return s + rect(edge - 1, 0, edge + 1, kHeight, "#ffffff");
}

}  // namespace

std::string svg_of(const Picture& p) {
  const std::string w = std::to_string(kWidth), h = std::to_string(kHeight);
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                  "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  s += "<defs><linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + h +
       "\" gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"#5cc4ff\"/>"
       "<stop offset=\"1\" stop-color=\"#d8f2ff\"/></linearGradient></defs>\n";
  s += rect(0, 0, kWidth, kHeight, "url(#sky)");
  for (const Cell& c : p.cells)
    s += cell_svg(c);
  s += storm(0, p.room_left, p.room_left);
  s += storm(p.room_right, kWidth, p.room_right);
  s += rect(0, kClockBandTop, kWidth, kHeight, kInk);
  s += rect(0, 0, kWidth, 3, kInk);
  return s + "</svg>\n";
}

}  // namespace cf::minimap
