#pragma once
// What the window engine needs of the drawing facility: fonts and text measuring, shapes, text,
// sprite parts and render surfaces. The platform's Draw serves it (DrawCanvas); the layout and
// the editing measure with the same facility that draws.
#include <cstdint>
#include <string_view>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/ids.h"

namespace cf::layout {

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual FontId font_add(std::string_view family, int size, bool bold, int first, int last) = 0;
  virtual void set_font(FontId f) = 0;
  virtual double string_width(std::string_view s) = 0;
  virtual double string_height(std::string_view s) = 0;
  // Wrapped at a width, with the font's own line spacing.
  virtual double string_width_ext(std::string_view s, double width) = 0;
  virtual double string_height_ext(std::string_view s, double width) = 0;

  virtual void set_colour(Colour c) = 0;
  virtual void set_alpha(double a) = 0;
  // Text centred on (x, y); a width of -1 draws it unwrapped.
  virtual void text_centred(double x, double y, std::string_view s, double width, double xscale,
                            double yscale) = 0;
  virtual void rectangle(double x1, double y1, double x2, double y2, bool outline) = 0;
  virtual void rectangle_colour(double x1, double y1, double x2, double y2, Colour tl, Colour tr,
                                Colour br, Colour bl) = 0;
  virtual void roundrect(double x1, double y1, double x2, double y2) = 0;
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  virtual void arrow(double x1, double y1, double x2, double y2, double size) = 0;
  virtual void circle(double x, double y, double r) = 0;
  virtual Vec2 sprite_size(SpriteId s) = 0;
  virtual void sprite_part(SpriteId s, double left, double top, double w, double h, double x,
                           double y, double xscale, double yscale, double alpha) = 0;

  virtual SurfaceId surface_create(int w, int h) = 0;
  virtual bool surface_exists(SurfaceId s) = 0;
  virtual void surface_free(SurfaceId s) = 0;
  virtual int surface_width(SurfaceId s) = 0;
  virtual int surface_height(SurfaceId s) = 0;
  virtual void surface_set_target(SurfaceId s) = 0;
  virtual void surface_reset_target() = 0;
  virtual void clear_transparent() = 0;
  virtual void surface_part(SurfaceId s, double left, double top, double w, double h, double x,
                            double y, double alpha) = 0;
};

}  // namespace cf::layout
