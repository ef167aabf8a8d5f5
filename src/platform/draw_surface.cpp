// Draw's surfaces: render targets that the device may lose, and the stack of drawing targets.
#include <algorithm>

#include "platform/draw.h"

namespace cf {

// The id handed out is the index of the new entry in surfaces_, so entries must stay in place for
// as long as ids are held. With two entries present the next surface gets id 2, even if both were
// freed before. An empty size or a failed device allocation adds no entry and returns a default
// SurfaceId.
SurfaceId Draw::surface_create(int w, int h) {
  if (w <= 0 || h <= 0) return SurfaceId();
  TextureId t = device_.create_target(w, h);
  if (t < 0) return SurfaceId();
  surfaces_.push_back({t, w, h});
  return SurfaceId(static_cast<std::int32_t>(surfaces_.size() - 1));
}

// A surface is live only if its id is in range, it was not freed, and the device still has its
// texture. The last test is asked anew on each call because a texture can vanish between calls.
// The pointer leads into surfaces_, so do not keep it across surface_create, which may move the
// entries.
const Draw::Surface* Draw::live_surface(SurfaceId s) const {
  if (!s.valid() || static_cast<std::size_t>(s.value) >= surfaces_.size()) return nullptr;
  const Surface& e = surfaces_[static_cast<std::size_t>(s.value)];
  return e.texture >= 0 && device_.texture_exists(e.texture) ? &e : nullptr;
}

bool Draw::surface_exists(SurfaceId s) const {
  return live_surface(s) != nullptr;
}

void Draw::surface_free(SurfaceId s) {
  if (!s.valid() || static_cast<std::size_t>(s.value) >= surfaces_.size()) return;
  Surface& e = surfaces_[static_cast<std::size_t>(s.value)];
  if (e.texture < 0) return;
  // The whole stack is searched, not just its top, because surface_reset_target may return to any
  // surface below.
  if (std::find(targets_.begin(), targets_.end(), s) != targets_.end()) return;  // in use
  device_.free_texture(e.texture);
  // The entry stays as a tombstone: a second free returns early and live_surface reports null for
  // this id.
  e.texture = -1;
}

int Draw::surface_width(SurfaceId s) const {
  const Surface* e = live_surface(s);
  return e ? e->width : -1;
}

int Draw::surface_height(SurfaceId s) const {
  const Surface* e = live_surface(s);
  return e ? e->height : -1;
}

void Draw::surface_set_target(SurfaceId s) {
  const Surface* e = live_surface(s);
  if (e == nullptr) return;
  // A dead surface returns above without a push, so the stack and the current target stay as they
  // were.
  targets_.push_back(s);
  device_.set_target(e->texture);
  // The clip in force belongs to the view, not to the surface. It comes back through
  // apply_view_clip once the stack is empty.
  device_.set_clip(std::nullopt);
}

void Draw::surface_reset_target() {
  if (targets_.empty()) return;
  targets_.pop_back();
  // A surface beneath may have been lost while another was the target. After this loop the top is
  // live or the stack is empty, which lets the code below dereference live_surface.
  while (!targets_.empty() && live_surface(targets_.back()) == nullptr)
    targets_.pop_back();
  if (targets_.empty()) {
    device_.set_target(std::nullopt);
    apply_view_clip();
  } else {
    device_.set_target(live_surface(targets_.back())->texture);
  }
}

void Draw::clear(Colour c, double alpha) {
  if (DrawCall* row = record(DrawCall::Op::Clear, Rect{})) {
    row->colour = c;
    row->alpha = alpha;
  }
  device_.clear(c, alpha);
}

void Draw::surface(SurfaceId s, double x, double y, double alpha) {
  const Surface* e = live_surface(s);
  if (e == nullptr) return;
  surface_part(s, 0, 0, e->width, e->height, x, y, alpha);
}

void Draw::surface_part(SurfaceId s, double left, double top, double w, double h, double x,
                        double y, double alpha) {
  const Surface* e = live_surface(s);
  if (e == nullptr) return;
  // This only picks the kind of the recorded row; both kinds are drawn the same way.
  bool whole = left == 0 && top == 0 && w == e->width && h == e->height;
  // The row is recorded before the checks below, so it appears even for a part that ends up
  // clipped away.
  if (DrawCall* row = record(whole ? DrawCall::Op::Surface : DrawCall::Op::SurfacePart,
                             Rect{x, y, x + w, y + h})) {
    row->surface = s;
    row->alpha = alpha;
  }
  // A surface drawn into itself would read what it writes.
  if (!targets_.empty() && targets_.back() == s) return;
  // The part is cut to the surface and the destination shifts by the same amount. On a surface 100
  // wide, left -10 and w 50 give l 0 and r 40, so 40 pixels are drawn starting at x + 10.
  double l = std::clamp(left, 0.0, static_cast<double>(e->width));
  double t = std::clamp(top, 0.0, static_cast<double>(e->height));
  double r = std::clamp(left + w, l, static_cast<double>(e->width));
  double b = std::clamp(top + h, t, static_cast<double>(e->height));
  if (r <= l || b <= t || alpha <= 0) return;
  textured_quad(e->texture, {l / e->width, t / e->height, r / e->width, b / e->height},
                x + (l - left), y + (t - top), r - l, b - t, {}, 1, 1, 0, colours::white, alpha);
}

Draw::State Draw::save_state() const {
  return {colour_, alpha_, font_, halign_, valign_, blend_, source_, port_, view_index_, targets_};
}

void Draw::restore_state(const State& s) {
  colour_ = s.colour;
  alpha_ = s.alpha;
  font_ = s.font;
  halign_ = s.halign;
  valign_ = s.valign;
  set_blend(s.blend);
  view_index_ = s.view_index;
  targets_ = s.targets;
  // Surfaces may have been lost since the state was saved, so dead ones are dropped from the top.
  while (!targets_.empty() && live_surface(targets_.back()) == nullptr)
    targets_.pop_back();
  set_transform(s.source, s.port);
  if (!targets_.empty()) {
    device_.set_target(live_surface(targets_.back())->texture);
    // Clearing the clip after set_transform leaves a surface target unclipped, just as
    // surface_set_target does.
    device_.set_clip(std::nullopt);
  }
}

// Colour, alpha, font and alignment are left as they were.
void Draw::reset_to_picture() {
  targets_.clear();
  device_.set_target(std::nullopt);
  set_view_index(-1);
  set_transform(kPictureRect, kPictureRect);
  set_blend(BlendMode::Normal);
}

}  // namespace cf
