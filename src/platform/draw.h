#pragma once
// Draw: the engine's drawing state and operations, the same in every backend. In text, "#" is a
// line break and "\#" draws "#". Calls can be recorded, for tests.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/ids.h"
#include "platform/font_files.h"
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
  // Run-time fonts are numbered from here, above the game's own fonts.
  static constexpr std::int32_t kFirstRuntimeFont = 1 << 20;
  static constexpr int kDefaultFontSize = 12;  // points, for the default font

  Draw(RenderDevice& device, const Assets& assets);
  // The device outlives the game that draws on it (a restart builds a new one): the sprites
  // and surfaces this one made go with it.
  ~Draw();
  Draw(const Draw&) = delete;
  Draw& operator=(const Draw&) = delete;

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
  HAlign halign() const { return halign_; }
  VAlign valign() const { return valign_; }
  void set_blend(BlendMode m);
  BlendMode blend() const { return blend_; }
  // The transform from room (or GUI) coordinates to the picture; set by the engine per view.
  // Drawing to the picture is clipped to the port.
  void set_transform(Rect source, Rect port);
  RenderDevice& device() { return device_; }
  // True when the sprite's picture is known to be fully opaque.
  bool sprite_opaque(SpriteId s);

  // --- sprites (a number that names nothing draws nothing) ---
  void sprite(SpriteId s, double frame, double x, double y);
  void sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                  double angle, Colour blend, double alpha);
  void sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h,
                        double alpha = 1);
  void sprite_part_ext(SpriteId s, double frame, double left, double top, double w, double h,
                       double x, double y, double xscale, double yscale, Colour blend,
                       double alpha);
  // The sprite takes its image from another SVG strip of the same frame size; its size, frames
  // and origin stay. False, with the image unchanged, when the sprite or the file cannot serve.
  bool replace_sprite(SpriteId s, const std::filesystem::path& file);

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

  // Everything set above, the transform and the target stack: what a modal dialog drawn in the
  // middle of a frame puts back when it closes.
  struct State {
    Colour colour;
    double alpha;
    FontId font;
    HAlign halign;
    VAlign valign;
    BlendMode blend;
    Rect source, port;
    int view_index;
    std::vector<SurfaceId> targets;
  };
  State save_state() const;
  void restore_state(const State& s);
  // Leaves every surface and draws to the whole picture untransformed.
  void reset_to_picture();

  // --- recording ---
  void set_recording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  const std::vector<DrawCall>& recorded() const { return recorded_; }
  void clear_recorded() { recorded_.clear(); }
  // The view being drawn (0..7), -1 on the GUI layer; the draw event reads it.
  void set_view_index(int v) { view_index_ = v; }
  int view_index() const { return view_index_; }

 private:
  struct Face {
    FaceId face = -1;
    std::uint32_t first = 0, last = 0x10FFFF;  // the characters the font holds
  };
  struct Surface {
    TextureId texture = -1;  // -1 once freed
    int width = 0, height = 0;
  };
  struct TextBlock;

  TextureId sprite_texture(const SpriteDef& def);
  const Face* current_face();
  const Face* open_face(FontId id);
  std::string prepared(const Face& f, std::string_view s) const;
  TextBlock layout(const Face& f, std::string_view s, double sep, double width);
  const Surface* live_surface(SurfaceId s) const;
  // A texture's rectangle `uv` drawn as a w x h quad whose point `origin` (in the quad's own
  // pixels) lands on (x, y), scaled and turned about that point.
  void textured_quad(TextureId t, Rect uv, double x, double y, double w, double h, Vec2 origin,
                     double xscale, double yscale, double angle, Colour blend, double alpha);
  void emit(TextureId t);  // draws and empties scratch_, transformed to the picture
  // A recorded row with the current colour and alpha, for the caller to complete; nullptr when
  // not recording.
  DrawCall* record(DrawCall::Op op, Rect r);
  void apply_view_clip();
  // One pixel in the units being drawn, widened so that it covers at least one device pixel.
  double hairline() const;
  bool on_surface() const { return !targets_.empty(); }

  RenderDevice& device_;
  const Assets& assets_;
  Colour colour_ = colours::white;
  double alpha_ = 1;
  FontId font_;
  HAlign halign_ = HAlign::Left;
  VAlign valign_ = VAlign::Top;
  BlendMode blend_ = BlendMode::Normal;
  bool recording_ = false;
  int view_index_ = -1;
  std::vector<DrawCall> recorded_;

  Rect source_{0, 0, 1280, 720}, port_{0, 0, 1280, 720};
  std::unordered_map<SpriteId, TextureId> sprite_textures_;  // -1 remembers a failed load
  std::unordered_map<FontId, Face> faces_;
  std::unordered_map<FontId, FontDef> runtime_fonts_;
  std::unordered_map<FontId, std::pair<std::uint32_t, std::uint32_t>> font_ranges_;
  std::int32_t next_font_ = kFirstRuntimeFont;
  FontLocator fonts_;
  std::vector<Surface> surfaces_;  // indexed by SurfaceId; ids are never reused
  std::vector<SurfaceId> targets_;
  std::vector<Vertex> scratch_;
};

}  // namespace cf
