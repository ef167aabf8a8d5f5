/*
 * Turns drawing calls into triangles for the device. A shape or sprite call adds a row to the
 * recorded calls when recording is on, then builds vertices in scratch_ in the caller's
 * coordinates; emit() maps them from source_ to port_, unless a surface is the target, hands them
 * over and empties scratch_. Because scratch_ is shared, a call that fills it has to end in
 * emit(), or its vertices would join the next call's.
 */
#include "platform/draw.h"

#include <algorithm>
#include <cmath>

#include "platform/shape_mesh.h"

namespace cf {

Draw::Draw(RenderDevice& device, const Assets& assets)
    : device_(device), assets_(assets), fonts_(assets.root() / "fonts") {}

Draw::~Draw() {
  // The target is dropped first because the surface being drawn to may be among the textures freed
  // below.
  if (!targets_.empty()) device_.set_target(std::nullopt);
  for (const auto& [sprite, texture] : sprite_textures_)
    if (texture >= 0) device_.free_texture(texture);
  for (const Surface& s : surfaces_)
    if (s.texture >= 0) device_.free_texture(s.texture);
}

void Draw::set_blend(BlendMode m) {
  blend_ = m;
  device_.set_blend(m);
}

void Draw::set_transform(Rect source, Rect port) {
  source_ = source;
  port_ = port;
  if (!on_surface()) apply_view_clip();
}

// A 1280 x 720 source in a 640 x 360 port at output scale 1 gives 0.5 pixels per unit, so a line
// must be 2 units wide to cover one pixel. Where a unit already covers a pixel or more, the answer
// is 1.
double Draw::hairline() const {
  double view = 1;
  if (!on_surface() && source_.width() != 0 && source_.height() != 0) {
    view = std::min(port_.width() / source_.width(), port_.height() / source_.height());
  }
  double pixels = device_.output_scale() * std::abs(view);
  return pixels > 0 && pixels < 1 ? 1 / pixels : 1;
}

void Draw::apply_view_clip() {
  device_.set_clip(port_);
}

// The pointer goes into recorded_ and lasts only until the next row is added, which may move the
// vector, so callers fill the row in at once.
DrawCall* Draw::record(DrawCall::Op op, Rect r) {
  if (!recording_) return nullptr;
  DrawCall& call = recorded_.emplace_back();
  call.op = op;
  call.rect = r;
  call.colour = colour_;
  call.alpha = alpha_;
  call.view = on_surface() ? -1 : view_index_;
  return &call;
}

void Draw::emit(TextureId t) {
  // Invisible layers cost a full fill in software: leave them out.
  bool visible =
      std::any_of(scratch_.begin(), scratch_.end(), [](const Vertex& v) { return v.alpha > 0; });
  if (!visible) {
    scratch_.clear();
    return;
  }
  if (!on_surface()) {
    // With a source from x 200 to 1480 and a port from 0 to 640, sx is 0.5 and x 840 lands on (840
    // - 200) * 0.5 = 320. An empty source keeps scale 1 instead of dividing by zero.
    double sx = source_.width() != 0 ? port_.width() / source_.width() : 1;
    double sy = source_.height() != 0 ? port_.height() / source_.height() : 1;
    for (Vertex& v : scratch_) {
      v.x = static_cast<float>(port_.x1 + (v.x - source_.x1) * sx);
      v.y = static_cast<float>(port_.y1 + (v.y - source_.y1) * sy);
    }
  }
  if (!scratch_.empty()) device_.draw_triangles(t, scratch_);
  scratch_.clear();
}

void Draw::textured_quad(TextureId t, Rect uv, double x, double y, double w, double h, Vec2 origin,
                         double xscale, double yscale, double angle, Colour blend, double alpha) {
  double c = std::cos(deg_to_rad(angle)), s = std::sin(deg_to_rad(angle));
  auto corner = [&](double px, double py) {
    // Scaled first, then turned: at 90 degrees a corner 10 to the right of the origin ends 10
    // above it. A negative scale mirrors about the origin.
    double dx = (px - origin.x) * xscale, dy = (py - origin.y) * yscale;
    // Counterclockwise on a screen whose y grows downward.
    return Vec2{x + dx * c + dy * s, y - dx * s + dy * c};
  };
  mesh::quad(scratch_, {corner(0, 0), corner(w, 0), corner(w, h), corner(0, h)},
             {blend, blend, blend, blend}, alpha, uv);
  emit(t);
}

// --- sprites ---

TextureId Draw::sprite_texture(const SpriteDef& def) {
  auto it = sprite_textures_.find(def.id);
  if (it != sprite_textures_.end()) return it->second;
  // The frames stand side by side in one strip: a 32 wide sprite of 4 frames loads 128 wide. The
  // result is cached even when negative, so a bad file is not tried again on each draw.
  TextureId t =
      device_.load_svg(assets_.sprite_file(def), def.width * std::max(1, def.frames), def.height);
  sprite_textures_.emplace(def.id, t);
  return t;
}

// Loads the new image before touching the old one, so a failure changes nothing. A sprite not
// drawn yet gets its cache entry here, which keeps sprite_texture() from loading its usual file
// later.
bool Draw::replace_sprite(SpriteId s, const std::filesystem::path& file) {
  const SpriteDef* def = assets_.sprite(s);
  if (def == nullptr) return false;
  const TextureId t = device_.load_svg(file, def->width * std::max(1, def->frames), def->height);
  if (t < 0) return false;
  auto [it, added] = sprite_textures_.try_emplace(def->id, t);
  if (!added) {
    if (it->second >= 0) device_.free_texture(it->second);
    it->second = t;
  }
  return true;
}

namespace {

// Wraps a frame number into 0 to n - 1: for 4 frames, 5.7 gives 1, and -0.5 floors to -1 and gives
// 3. NaN and infinities give 0. The fmod comes before the cast because a large double would not
// fit an int.
int frame_index(double frame, int frames) {
  int n = std::max(1, frames);
  double f = std::floor(frame);
  if (!std::isfinite(f)) return 0;
  int i = static_cast<int>(std::fmod(f, n));
  return i < 0 ? i + n : i;
}

}  // namespace

bool Draw::sprite_opaque(SpriteId s) {
  const SpriteDef* def = assets_.sprite(s);
  if (def == nullptr) return false;
  const TextureId t = sprite_texture(*def);
  return t >= 0 && device_.opaque(t);
}

void Draw::sprite(SpriteId s, double frame, double x, double y) {
  sprite_ext(s, frame, x, y, 1, 1, 0, colours::white, alpha_);
}

void Draw::sprite_ext(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                      double angle, Colour blend, double alpha) {
  const SpriteDef* def = assets_.sprite(s);
  if (def == nullptr) return;
  int f = frame_index(frame, def->frames);
  // Recorded before the texture is asked for, so a sprite that is invisible or failed to load
  // still leaves a row; an unknown id leaves none.
  if (DrawCall* row = record(DrawCall::Op::Sprite, Rect{x, y, x, y})) {
    row->sprite = s;
    row->frame = f;
    row->xscale = xscale;
    row->yscale = yscale;
    row->angle = angle;
    row->colour = blend;
    row->alpha = alpha;
  }
  TextureId t = sprite_texture(*def);
  if (t < 0 || alpha <= 0) return;
  // A double, so that f / n is not an integer division: frame 1 of 4 covers u from 0.25 to 0.5.
  double n = std::max(1, def->frames);
  textured_quad(t, {f / n, 0, (f + 1) / n, 1}, x, y, def->width, def->height, def->origin, xscale,
                yscale, angle, blend, alpha);
}

// The sprite's origin is ignored: (x, y) is the top left corner. Sprites without a size are
// refused first because the scale divides by it; 32 stretched to 96 gives 3.
void Draw::sprite_stretched(SpriteId s, double frame, double x, double y, double w, double h,
                            double alpha) {
  const SpriteDef* def = assets_.sprite(s);
  if (def == nullptr || def->width <= 0 || def->height <= 0) return;
  int f = frame_index(frame, def->frames);
  if (DrawCall* row = record(DrawCall::Op::Sprite, Rect{x, y, x + w, y + h})) {
    row->sprite = s;
    row->frame = f;
    row->xscale = w / def->width;
    row->yscale = h / def->height;
    row->alpha = alpha;
  }
  TextureId t = sprite_texture(*def);
  if (t < 0 || alpha <= 0) return;
  double n = std::max(1, def->frames);
  textured_quad(t, {f / n, 0, (f + 1) / n, 1}, x, y, def->width, def->height, {}, w / def->width,
                h / def->height, 0, colours::white, alpha);
}

void Draw::sprite_part_ext(SpriteId s, double frame, double left, double top, double w, double h,
                           double x, double y, double xscale, double yscale, Colour blend,
                           double alpha) {
  const SpriteDef* def = assets_.sprite(s);
  if (def == nullptr || def->width <= 0 || def->height <= 0) return;
  // The part stays inside the frame, as if the frame were all there is.
  double l = std::clamp(left, 0.0, static_cast<double>(def->width));
  double t = std::clamp(top, 0.0, static_cast<double>(def->height));
  // The lower bound l makes a part with negative width empty rather than reversed. For a 32 wide
  // frame, left -8 and w 24 give l 0 and r 16, drawn 8 * xscale further along.
  double r = std::clamp(left + w, l, static_cast<double>(def->width));
  double b = std::clamp(top + h, t, static_cast<double>(def->height));
  int f = frame_index(frame, def->frames);
  if (DrawCall* row = record(DrawCall::Op::SpritePart, Rect{x, y, x, y})) {
    row->sprite = s;
    row->frame = f;
    row->xscale = xscale;
    row->yscale = yscale;
    row->colour = blend;
    row->alpha = alpha;
  }
  TextureId tex = sprite_texture(*def);
  if (tex < 0 || alpha <= 0 || r <= l || b <= t) return;
  double strip = static_cast<double>(def->width) * std::max(1, def->frames);
  double u0 = (f * def->width + l) / strip, u1 = (f * def->width + r) / strip;
  // Cut-off on the left or top moves the drawn part as it would in the whole frame.
  textured_quad(tex, {u0, t / def->height, u1, b / def->height}, x + (l - left) * xscale,
                y + (t - top) * yscale, r - l, b - t, {}, xscale, yscale, 0, blend, alpha);
}

// --- shapes ---

void Draw::rectangle(double x1, double y1, double x2, double y2, bool outline) {
  if (DrawCall* row = record(DrawCall::Op::Rectangle, Rect{x1, y1, x2, y2})) {
    row->outline = outline;
  }
  Rect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  outline ? mesh::rect_outline(scratch_, r, colour_, alpha_, hairline())
          : mesh::rect(scratch_, r, colour_, alpha_);
  emit(-1);
}

void Draw::rectangle_colour(double x1, double y1, double x2, double y2, Colour c1, Colour c2,
                            Colour c3, Colour c4, bool outline) {
  if (DrawCall* row = record(DrawCall::Op::GradientRect, Rect{x1, y1, x2, y2})) {
    // The row holds one colour, so the other three corners are not recorded.
    row->colour = c1;
    row->outline = outline;
  }
  if (outline) {
    // Each side blends between its two corners.
    mesh::line(scratch_, {x1, y1 + 0.5}, {x2, y1 + 0.5}, hairline(), c1, alpha_);
    mesh::line(scratch_, {x2 - 0.5, y1}, {x2 - 0.5, y2}, hairline(), c2, alpha_);
    mesh::line(scratch_, {x2, y2 - 0.5}, {x1, y2 - 0.5}, hairline(), c3, alpha_);
    mesh::line(scratch_, {x1 + 0.5, y2}, {x1 + 0.5, y1}, hairline(), c4, alpha_);
  } else {
    mesh::gradient(scratch_, {x1, y1, x2, y2}, {c1, c2, c3, c4}, alpha_);
  }
  emit(-1);
}

void Draw::roundrect(double x1, double y1, double x2, double y2, bool outline, double radius) {
  if (DrawCall* row = record(DrawCall::Op::RoundRect, Rect{x1, y1, x2, y2})) {
    row->outline = outline;
  }
  mesh::roundrect(scratch_, {x1, y1, x2, y2}, radius, outline, colour_, alpha_, hairline());
  emit(-1);
}

void Draw::circle(double x, double y, double r, bool outline) {
  if (DrawCall* row = record(DrawCall::Op::Circle, Rect{x - r, y - r, x + r, y + r})) {
    row->outline = outline;
  }
  mesh::circle(scratch_, {x, y}, r, outline, colour_, alpha_, hairline());
  emit(-1);
}

void Draw::line(double x1, double y1, double x2, double y2, double width) {
  if (DrawCall* row = record(DrawCall::Op::Line, Rect{x1, y1, x2, y2})) {
    row->xscale = width;
  }
  mesh::line(scratch_, {x1, y1}, {x2, y2}, std::max(width, hairline()), colour_, alpha_);
  emit(-1);
}

void Draw::arrow(double x1, double y1, double x2, double y2, double size) {
  if (DrawCall* row = record(DrawCall::Op::Arrow, Rect{x1, y1, x2, y2})) {
    row->xscale = size;
  }
  double len = point_distance(x1, y1, x2, y2);
  if (len <= 0) return;
  double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  double head = std::min(size, len);
  // From (0, 0) to (30, 0) with size 12, the head's base is (18, 0) and its corners are (18, 4)
  // and (18, -4). The shaft stops at the base.
  Vec2 base{x2 - ux * head, y2 - uy * head};
  mesh::line(scratch_, {x1, y1}, base, hairline(), colour_, alpha_);
  mesh::triangle(scratch_, {x2, y2}, {base.x - uy * head / 3, base.y + ux * head / 3},
                 {base.x + uy * head / 3, base.y - ux * head / 3}, colour_, alpha_);
  emit(-1);
}

void Draw::triangle(Vec2 a, Vec2 b, Vec2 c, bool outline) {
  // Only a and c fit in the row's rectangle; b is not recorded.
  if (DrawCall* row = record(DrawCall::Op::Triangle, Rect{a.x, a.y, c.x, c.y})) {
    row->outline = outline;
  }
  if (outline) {
    mesh::line(scratch_, a, b, hairline(), colour_, alpha_);
    mesh::line(scratch_, b, c, hairline(), colour_, alpha_);
    mesh::line(scratch_, c, a, hairline(), colour_, alpha_);
  } else {
    mesh::triangle(scratch_, a, b, c, colour_, alpha_);
  }
  emit(-1);
}

void Draw::healthbar(double x1, double y1, double x2, double y2, double amount, Colour back,
                     Colour min_col, Colour max_col, bool show_back, bool show_border) {
  // The amount is a percentage: 25 on a bar from x 100 to 300 fills it to 150, and the same 0.25
  // mixes the bar's colour.
  double f = std::clamp(amount, 0.0, 100.0) / 100;
  Colour bar = merge_colour(min_col, max_col, f);
  if (DrawCall* row = record(DrawCall::Op::HealthBar, Rect{x1, y1, x2, y2})) {
    row->xscale = f;
    row->colour = bar;
    row->outline = show_border;
  }
  // Back, bar and border go out in one emit(), in this order, so that the later ones lie on top.
  if (show_back) mesh::rect(scratch_, {x1, y1, x2, y2}, back, alpha_);
  if (f > 0) mesh::rect(scratch_, {x1, y1, x1 + (x2 - x1) * f, y2}, bar, alpha_);
  if (show_border)
    mesh::rect_outline(scratch_, {x1, y1, x2, y2}, colours::black, alpha_, hairline());
  emit(-1);
}

}  // namespace cf
