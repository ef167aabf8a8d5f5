#pragma once
// A canvas with fixed text metrics (10 pixels a character, 20 a line, "#" breaks lines, wrapping
// at blanks) that records what is drawn, so that layouts and frames can be checked exactly.
#include <map>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "ui/layout/canvas.h"
#include "ui/layout/window_engine.h"

namespace cf::layout::test {

struct Drawn {
  std::string op;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double alpha = 1;
  Colour colour;
  std::string text;
  double xscale = 1, yscale = 1;
  int target = -1;  // surface drawn into, -1 the picture
};

class TestCanvas final : public Canvas {
 public:
  double char_width = 10, line_height = 20;
  bool fonts_fail = false;
  std::vector<Drawn> drawn;
  std::vector<std::string> fonts_made;
  int surfaces_created = 0;

  FontId font_add(std::string_view family, int size, bool, int, int) override;
  void set_font(FontId f) override { font_ = f; }
  double string_width(std::string_view s) override;
  double string_height(std::string_view s) override;
  double string_width_ext(std::string_view s, double width) override;
  double string_height_ext(std::string_view s, double width) override;
  void set_colour(Colour c) override { colour_ = c; }
  void set_alpha(double a) override { alpha_ = a; }
  void text_centred(double x, double y, std::string_view s, double, double xs, double ys) override;
  void rectangle(double x1, double y1, double x2, double y2, bool outline) override {
    add(outline ? "outline" : "rectangle", x1, y1, x2, y2);
  }
  void rectangle_colour(double x1, double y1, double x2, double y2, Colour, Colour, Colour,
                        Colour) override {
    add("gradient", x1, y1, x2, y2);
  }
  void roundrect(double x1, double y1, double x2, double y2) override {
    add("roundrect", x1, y1, x2, y2);
  }
  void line(double x1, double y1, double x2, double y2) override { add("line", x1, y1, x2, y2); }
  void arrow(double x1, double y1, double x2, double y2, double) override {
    add("arrow", x1, y1, x2, y2);
  }
  void circle(double x, double y, double r) override { add("circle", x, y, r, r); }
  Vec2 sprite_size(SpriteId s) override { return s.value == 1 ? Vec2{64, 32} : Vec2{}; }
  void sprite_part(SpriteId, double left, double top, double w, double h, double, double, double xs,
                   double ys, double) override {
    add("sprite", left, top, w, h);
    drawn.back().xscale = xs;
    drawn.back().yscale = ys;
  }
  SurfaceId surface_create(int w, int h) override;
  bool surface_exists(SurfaceId s) override { return surfaces_.contains(s.value); }
  void surface_free(SurfaceId s) override { surfaces_.erase(s.value); }
  int surface_width(SurfaceId s) override { return surfaces_.at(s.value).first; }
  int surface_height(SurfaceId s) override { return surfaces_.at(s.value).second; }
  void surface_set_target(SurfaceId s) override { targets_.push_back(s.value); }
  void surface_reset_target() override { targets_.pop_back(); }
  void clear_transparent() override { add("clear", 0, 0, 0, 0); }
  void surface_part(SurfaceId, double left, double top, double w, double h, double, double,
                    double) override {
    add("surface", left, top, w, h);
  }
  // The engine lost every surface (the device was reset).
  void lose_surfaces() { surfaces_.clear(); }
  std::size_t live_surfaces() const { return surfaces_.size(); }
  std::vector<Drawn> of(std::string_view op) const;

 private:
  void add(std::string op, double x1, double y1, double x2, double y2);
  std::vector<std::string> lines_of(std::string_view s, double width);
  FontId font_;
  Colour colour_;
  double alpha_ = 1;
  std::map<int, std::pair<int, int>> surfaces_;
  std::vector<int> targets_;
  int next_surface_ = 1;
};

// An engine over a test canvas in a 1280 x 720 room at 60 frames a second.
struct EngineFixture {
  TestCanvas canvas;
  Vec2 room{1280, 720};
  std::int64_t millis = 0;
  WindowEngine engine{
      EngineHost{canvas, [this] { return room; }, [this] { return millis; }, [] { return 60.0; }}};
  std::string typed;
  FrameInput input;

  // One frame: the input, then a tick of the window in the whole room.
  void frame(ElementId root);
  // Every queued event as "name@element-name", draining the queue.
  std::vector<std::string> drain();
  ElementId named(ElementId root, std::string_view name) { return engine.find(root, name); }
  double num(ElementId e, int s) const { return engine.store().num(e, s); }
};

// The message of the fatal error that a call raises, or "" when it raises none.
template <class F>
std::string fatal_text(F&& f) {
  try {
    f();
  } catch (const FatalGameError& e) {
    return e.what();
  }
  return "";
}

}  // namespace cf::layout::test
