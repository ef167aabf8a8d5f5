#pragma once
// The engine's drawing port over the platform's Draw.
#include "platform/assets.h"
#include "platform/draw.h"
#include "ui/layout/canvas.h"

namespace cf::layout {

class DrawCanvas final : public Canvas {
 public:
  DrawCanvas(Draw& draw, const Assets& assets) : draw_(draw), assets_(assets) {}

  FontId font_add(std::string_view family, int size, bool bold, int first, int last) override {
    return draw_.font_add(family, size, bold, first, last);
  }
  void set_font(FontId f) override { draw_.set_font(f); }
  double string_width(std::string_view s) override { return draw_.string_width(s); }
  double string_height(std::string_view s) override { return draw_.string_height(s); }
  double string_width_ext(std::string_view s, double w) override {
    return draw_.string_width_ext(s, -1, w);
  }
  double string_height_ext(std::string_view s, double w) override {
    return draw_.string_height_ext(s, -1, w);
  }
  void set_colour(Colour c) override { draw_.set_colour(c); }
  void set_alpha(double a) override { draw_.set_alpha(a); }
  void text_centred(double x, double y, std::string_view s, double width, double xscale,
                    double yscale) override;
  void rectangle(double x1, double y1, double x2, double y2, bool outline) override {
    draw_.rectangle(x1, y1, x2, y2, outline);
  }
  void rectangle_colour(double x1, double y1, double x2, double y2, Colour tl, Colour tr, Colour br,
                        Colour bl) override {
    draw_.rectangle_colour(x1, y1, x2, y2, tl, tr, br, bl, false);
  }
  void roundrect(double x1, double y1, double x2, double y2) override {
    draw_.roundrect(x1, y1, x2, y2, false);
  }
  void line(double x1, double y1, double x2, double y2) override { draw_.line(x1, y1, x2, y2); }
  void arrow(double x1, double y1, double x2, double y2, double size) override {
    draw_.arrow(x1, y1, x2, y2, size);
  }
  void circle(double x, double y, double r) override { draw_.circle(x, y, r, false); }
  Vec2 sprite_size(SpriteId s) override;
  void sprite_part(SpriteId s, double left, double top, double w, double h, double x, double y,
                   double xscale, double yscale, double alpha) override {
    draw_.sprite_part_ext(s, 0, left, top, w, h, x, y, xscale, yscale, colours::white, alpha);
  }
  SurfaceId surface_create(int w, int h) override { return draw_.surface_create(w, h); }
  bool surface_exists(SurfaceId s) override { return draw_.surface_exists(s); }
  void surface_free(SurfaceId s) override { draw_.surface_free(s); }
  int surface_width(SurfaceId s) override { return draw_.surface_width(s); }
  int surface_height(SurfaceId s) override { return draw_.surface_height(s); }
  void surface_set_target(SurfaceId s) override { draw_.surface_set_target(s); }
  void surface_reset_target() override { draw_.surface_reset_target(); }
  void clear_transparent() override { draw_.clear(colours::black, 0); }
  void surface_part(SurfaceId s, double left, double top, double w, double h, double x, double y,
                    double alpha) override {
    draw_.surface_part(s, left, top, w, h, x, y, alpha);
  }

 private:
  Draw& draw_;
  const Assets& assets_;
};

}  // namespace cf::layout
