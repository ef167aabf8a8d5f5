/*
 * Turns touch points into stick positions. Each update drops fingers that have lifted, lets free
 * sticks take new ones and moves the knobs; the queries then read that state until the next
 * update. The press and release edges sit in a vector parallel to the sticks, so whatever changes
 * the number of sticks resizes both. A stick number out of range reads as 0 or false.
 */
#include "platform/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"

namespace cf {

int Joystick::add(Vec2 centre, double radius) {
  sticks_.push_back({centre, radius, -1, {}});
  edges_.resize(sticks_.size());
  return static_cast<int>(sticks_.size());
}

void Joystick::set(int stick, Vec2 centre, double radius) {
  if (stick < 1) return;
  if (static_cast<std::size_t>(stick) > sticks_.size())
    sticks_.resize(static_cast<std::size_t>(stick));
  // Remaking a stick drops its finger without a release edge, and that finger must come down again
  // to take it.
  sticks_[static_cast<std::size_t>(stick - 1)] = {centre, radius, -1, {}};
  edges_.resize(sticks_.size());
}

const Joystick::Stick* Joystick::get(int stick) const {
  if (stick < 1 || static_cast<std::size_t>(stick) > sticks_.size()) return nullptr;
  return &sticks_[static_cast<std::size_t>(stick - 1)];
}

double Joystick::direction(int stick) const {
  const Stick* s = get(stick);
  if (s == nullptr || s->touch < 0) return 0;
  return point_direction(0, 0, s->knob.x, s->knob.y);
}

double Joystick::amount(int stick) const {
  const Stick* s = get(stick);
  if (s == nullptr || s->touch < 0 || s->radius <= 0) return 0;
  return std::min(1.0, std::hypot(s->knob.x, s->knob.y) / s->radius);
}

double Joystick::x_axis(int stick) const {
  const Stick* s = get(stick);
  if (s == nullptr || s->touch < 0 || s->radius <= 0) return 0;
  return std::clamp(s->knob.x / s->radius, -1.0, 1.0);
}

bool Joystick::held(int stick) const {
  const Stick* s = get(stick);
  return s != nullptr && s->touch >= 0;
}

bool Joystick::pressed(int stick) const {
  return get(stick) != nullptr && edges_[static_cast<std::size_t>(stick - 1)].pressed;
}

bool Joystick::released(int stick) const {
  return get(stick) != nullptr && edges_[static_cast<std::size_t>(stick - 1)].released;
}

void Joystick::update(const Input& input) {
  edges_.resize(sticks_.size());
  for (std::size_t i = 0; i < sticks_.size(); ++i) {
    Stick& s = sticks_[i];
    edges_[i] = {};
    // Release comes before taking, so a stick can be let go and taken by a new finger in one
    // update, with both edges set.
    if (s.touch >= 0 && !input.touch_held(s.touch)) {
      s.touch = -1;
      s.knob = {};
      edges_[i].released = true;
    }
    if (s.touch < 0) {
      // A stick is taken by a finger that comes down on it and is not holding another stick.
      for (int d = 0; d < kTouchDevices; ++d) {
        if (!input.touch_pressed(d)) continue;
        Vec2 p = input.touch_gui(d);
        // This also sees fingers taken earlier in the same loop, so where free sticks overlap the
        // lowest number wins.
        bool taken = std::any_of(sticks_.begin(), sticks_.end(),
                                 [d](const Stick& o) { return o.touch == d; });
        if (taken || point_distance(p.x, p.y, s.centre.x, s.centre.y) > s.radius) continue;
        s.touch = d;
        edges_[i].pressed = true;
        break;
      }
    }
    if (s.touch < 0) continue;
    Vec2 p = input.touch_gui(s.touch);
    double dx = p.x - s.centre.x, dy = p.y - s.centre.y;
    double len = std::hypot(dx, dy);
    // A finger may slide outside the circle: the knob stays on the rim in the same direction. With
    // radius 25, an offset of (30, 40) has length 50 and becomes (15, 20).
    if (len > s.radius && len > 0) {
      dx *= s.radius / len;
      dy *= s.radius / len;
    }
    s.knob = {dx, dy};
  }
}

}  // namespace cf
