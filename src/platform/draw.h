#pragma once
// Draw: the engine's drawing state and operations, the same in every backend. In text, "#" is a
// line break and "\#" draws "#". Calls can be recorded, for tests.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/ids.h"
#include "platform/render_device.h"

namespace cf {

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

// One recorded call: enough to assert what a frame showed.
struct DrawCall {
  enum class Op : std::uint8_t {
    Sprite,
    SpritePart,
    Rectangle,
    GradientRect,
    RoundRect,
    Circle,
    Line,
    Arrow,
    Triangle,
    Text,
    Surface,
    SurfacePart,
    HealthBar,
    Clear,
  };
  Op op = Op::Sprite;
  SpriteId sprite;
  int frame = 0;
  SurfaceId surface;
  Rect rect;  // position (x1, y1) and, where it has one, the far corner (x2, y2)
  double xscale = 1, yscale = 1, angle = 0;
  Colour colour;
  double alpha = 1;
  bool outline = false;
  std::string text;
  int view = -1;  // the view being drawn, -1 for the GUI layer or a surface
};

class Draw {
 public:
  Draw(RenderDevice& device, const Assets& assets);

  // --- state ---
  void set_colour(Colour c) { colour_ = c; }
  Colour colour() const { return colour_; }
  void set_alpha(double a) { alpha_ = a; }
  double alpha() const { return alpha_; }
  // A font made at run time from a bundled or system family, a pixel size, a bold flag and the
  // range of characters it must hold; the bundled stand-in serves where the family is missing.
  FontId font_add(std::string_view family, int size, bool bold, int first = 32,
                  int last = 0x10FFFF);
  void set_font(FontId f) { font_ = f; }
  FontId font() const { return font_; }
  void set_halign(HAlign h) { halign_ = h; }
  void set_valign(VAlign v) { valign_ = v; }
  void set_blend(BlendMode m);
  // The transform from room (or GUI) coordinates to the picture; set by the engine per view.
  void set_transform(Rect source, Rect port);

  // --- sprites (a number that names nothing draws nothing) ---
  void sprite(SpriteId s, double frame, double x, double y);
  void sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                  double angle, Colour blend, double alpha);
  void sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h,
                        double alpha = 1);
  void sprite_part_ext(SpriteId s, double frame, double left, double top, double w, double h,
                       double x, double y, double xscale, double yscale, Colour blend,
                       double alpha);

  // --- shapes, in the current colour and alpha ---
  void rectangle(double x1, double y1, double x2, double y2, bool outline);
  void rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2, Colour c3,
                        Colour c4, bool outline);  // corners: tl, tr, br, bl
  void roundrect(double x1, double y1, double x2, double y2, bool outline, double radius = 8);
  void circle(double x, double y, double r, bool outline);
  void line(double x1, double y1, double x2, double y2, double width = 1);
  void arrow(double x1, double y1, double x2, double y2, double size);
  void triangle(Vec2 a, Vec2 b, Vec2 c, bool outline);
  void healthbar(double x1, double y1, double x2, double y2, double amount, Colour back,
                 Colour min_col, Colour max_col, bool show_back, bool show_border);

  // --- text (UTF-8; invalid sequences draw as replacement characters) ---
  void text(double x, double y, std::string_view s);
  void text_ext(double x, double y, std::string_view s, double sep, double width);
  void text_transformed(double x, double y, std::string_view s, double xscale, double yscale,
                        double angle);
  void text_ext_transformed(double x, double y, std::string_view s, double sep, double width,
                            double xscale, double yscale, double angle);
  double string_width(std::string_view s);
  double string_height(std::string_view s);
  double string_width_ext(std::string_view s, double sep, double width);
  double string_height_ext(std::string_view s, double sep, double width);

  // --- surfaces: render targets the device may lose ---
  SurfaceId surface_create(int w, int h);
  bool surface_exists(SurfaceId s) const;
  void surface_free(SurfaceId s);
  int surface_width(SurfaceId s) const;
  int surface_height(SurfaceId s) const;
  void surface_set_target(SurfaceId s);  // pushes; draws go to the surface, untransformed
  void surface_reset_target();           // pops
  void clear(Colour c, double alpha);
  void surface(SurfaceId s, double x, double y, double alpha = 1);
  void surface_part(SurfaceId s, double left, double top, double w, double h, double x, double y,
                    double alpha = 1);

  // --- recording ---
  void set_recording(bool on) { recording_ = on; }
  const std::vector<DrawCall>& recorded() const { return recorded_; }
  void clear_recorded() { recorded_.clear(); }
  // The view being drawn (0..7), -1 on the GUI layer; the draw event reads it.
  void set_view_index(int v) { view_index_ = v; }
  int view_index() const { return view_index_; }

 private:
  // ... implementation state: device, assets, sprite textures (loaded on first use), faces,
  // surfaces, target stack, transform.
  RenderDevice& device_;
  const Assets& assets_;
  Colour colour_ = colours::white;
  double alpha_ = 1;
  FontId font_;
  HAlign halign_ = HAlign::Left;
  VAlign valign_ = VAlign::Top;
  bool recording_ = false;
  int view_index_ = -1;
  std::vector<DrawCall> recorded_;
};

}  // namespace cf
