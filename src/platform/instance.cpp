/*
 * Keeps the polar and the component form of a motion in step, and passes an instance's questions
 * and its removal on to the engine. Speed and direction setters recompute the components, and
 * component setters recompute the polar form. The Instance methods go through engine_, which is
 * null until the engine sets it, so a constructor must not call them.
 */
#include "platform/instance.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/world.h"

namespace cf {
namespace {

// Exact for whole quarter turns, so that straight motion stays straight.
double cos_deg(double d) {
  double r = std::fmod(std::abs(d), 360.0);
  if (r == 90 || r == 270) return 0;
  if (r == 0) return 1;
  if (r == 180) return -1;
  return std::cos(deg_to_rad(d));
}
double sin_deg(double d) {
  // fmod keeps the sign, so negative angles are lifted into 0 to 360: -90 becomes 270 and gives
  // -1.
  double r = std::fmod(d, 360.0);
  if (r < 0) r += 360;
  if (r == 0 || r == 180) return 0;
  if (r == 90) return 1;
  if (r == 270) return -1;
  return std::sin(deg_to_rad(d));
}

}  // namespace

void Motion::polar_changed() {
  h_ = speed_ * cos_deg(direction_);
  // y grows downwards, hence the minus: speed 4 in direction 90 gives h_ 0 and v_ -4.
  v_ = -speed_ * sin_deg(direction_);
}
void Motion::set_speed(double s) {
  speed_ = s;
  polar_changed();
}
void Motion::set_direction(double d) {
  direction_ = d;
  polar_changed();
}
void Motion::set_hspeed(double h) {
  set_components(h, v_);
}
void Motion::set_vspeed(double v) {
  set_components(h_, v);
}
void Motion::set_motion(double direction, double speed) {
  direction_ = direction;
  speed_ = speed;
  polar_changed();
}

void Motion::set_components(double h, double v) {
  h_ = h;
  v_ = v;
  speed_ = std::hypot(h, v);
  // The direction is kept while the instance stands still.
  if (speed_ != 0) direction_ = point_direction(0, 0, h, v);
}

void Instance::draw_self() {
  engine().draw().sprite_ext(sprite, image_index, x, y, image_xscale, image_yscale, image_angle,
                             image_blend, image_alpha);
}

bool Instance::is_a(KindId k) const {
  return engine_->world_->is_a(kind_, k);
}

void Instance::destroy() {
  engine_->destroy_instance(*this);
}

Rect Instance::bbox() const {
  const ConvexShape& s = engine_->world_->shape_of(const_cast<Instance&>(*this));
  return s.empty() ? Rect{} : s.box;
}

}  // namespace cf
