/*
 * Measures text by counting characters on wrapped lines, and records drawing calls with the alpha,
 * colour and surface in force at that moment. The width and height methods share one line
 * splitter, so both sizes of a text follow from the same wrapping. The fixture methods at the end
 * run one engine frame over this canvas and turn the queued events into strings that a test can
 * compare.
 */
#include "test_canvas.h"

#include <algorithm>

#include "ui/layout/utf8.h"

namespace cf::layout::test {

FontId TestCanvas::font_add(std::string_view family, int size, bool, int, int) {
  fonts_made.push_back(std::string(family) + " " + std::to_string(size));
  return FontId{static_cast<int>(fonts_made.size()) + 10};
}

std::vector<std::string> TestCanvas::lines_of(std::string_view s, double width) {
  std::vector<std::string> out;
  std::string para;
  auto flush_para = [&] {
    std::string line, word;
    auto push_word = [&] {
      // Runs of blanks collapse here, since a second blank finds no word to place.
      if (word.empty()) return;
      std::string joined = line.empty() ? word : line + " " + word;
      // A text exactly as wide as the limit still fits, and a single word wider than it stays
      // whole. At width 100, "Hello there" needs 110, so it becomes two lines: 50 wide and 40
      // high.
      if (!line.empty() && width >= 0 && utf8::length(joined) * char_width > width) {
        out.push_back(line);
        line = word;
      } else {
        line = joined;
      }
      word.clear();
    };
    for (char c : para) {
      if (c == ' ')
        push_word();
      else
        word += c;
    }
    push_word();
    // Pushed even when empty, so "" counts as one line and "a##b" as three.
    out.push_back(line);
    para.clear();
  };
  for (char c : s) {
    if (c == '#')
      flush_para();
    else
      para += c;
  }
  flush_para();
  return out;
}

double TestCanvas::string_width(std::string_view s) {
  return string_width_ext(s, -1);
}
double TestCanvas::string_height(std::string_view s) {
  return string_height_ext(s, -1);
}
double TestCanvas::string_width_ext(std::string_view s, double width) {
  double w = 0;
  for (const auto& l : lines_of(s, width))
    w = std::max(w, static_cast<double>(utf8::length(l)) * char_width);
  return w;
}
double TestCanvas::string_height_ext(std::string_view s, double width) {
  if (fonts_fail) return 0;
  return static_cast<double>(lines_of(s, width).size()) * line_height;
}

void TestCanvas::text_centred(double x, double y, std::string_view s, double, double xs,
                              double ys) {
  add("text", x, y, x, y);
  drawn.back().text = std::string(s);
  drawn.back().xscale = xs;
  drawn.back().yscale = ys;
}

SurfaceId TestCanvas::surface_create(int w, int h) {
  ++surfaces_created;
  surfaces_[next_surface_] = {w, h};
  return SurfaceId{next_surface_++};
}

void TestCanvas::add(std::string op, double x1, double y1, double x2, double y2) {
  Drawn d;
  d.op = std::move(op);
  d.x1 = x1;
  d.y1 = y1;
  d.x2 = x2;
  d.y2 = y2;
  d.alpha = alpha_;
  d.colour = colour_;
  // Surface targets nest, and the innermost one receives the drawing.
  d.target = targets_.empty() ? -1 : targets_.back();
  drawn.push_back(std::move(d));
}

std::vector<Drawn> TestCanvas::of(std::string_view op) const {
  std::vector<Drawn> out;
  for (const auto& d : drawn)
    if (d.op == op) out.push_back(d);
  return out;
}

void EngineFixture::frame(ElementId root) {
  input.typed = &typed;
  engine.begin_frame(input);
  engine.tick(root, Rect{0, 0, room.x, room.y});
}

std::vector<std::string> EngineFixture::drain() {
  std::vector<std::string> out;
  while (!engine.event_empty()) {
    out.push_back(engine.event_name() + "@" +
                  engine.store().text(engine.event_element(), slot::name));
    engine.event_dequeue();
  }
  return out;
}

}  // namespace cf::layout::test
