/*
 * Turns walking, jumping and contacts into changes of the cube's position, motion and shared
 * CubeState. Two fields tie the methods together: jump (1 grounded, 2 boosted by an orb, 0
 * airborne) and ramp (0 none, 1 or 2 for the two slopes). Contacts set them in touch, gravity_step
 * clears them over empty space, and moving, jumping and rolling choose their branch by them.
 * Walking shifts x directly, while a ramp slide sets a velocity that lasts until something stops
 * it.
 */
#include "game/match/cube/movement.h"

#include <cmath>
#include <string>

#include "game/match/cube/cube.h"
#include "game/match/world/piece.h"

namespace cf::match {

void Movement::dust(double px, double dlo, double dhi) {
  Engine& e = c_.engine();
  if (c_.st.jump != 1 || e.count(kinds::particle) >= 12) return;
  Instance* p = e.create(kinds::particle, px, c_.y + 24);
  if (p == nullptr) return;
  const double dir = c_.rng().range(dlo, dhi);
  // One random scale sets both size and speed: 0.25 flies at 2.5, 1 at 10.
  const double s = c_.rng().range(0.25, 1);
  p->image_xscale = p->image_yscale = s;
  p->motion.set_motion(dir, 10 * s);
  sync_new(c_.ctx(), *p, SyncKind::Onetime);
}

void Movement::move_right() {
  CubeState& s = c_.st;
  Engine& e = c_.engine();
  if (!s.die && s.ship == 0) {
    const double x = c_.x, y = c_.y;
    if (s.ramp == 0) {
      // The step shrinks near a wall. With a floor 30 px to the right this 34 px probe is blocked,
      // so col is not reset, and each blocked call takes 1 off it until 24 + col fits the gap. The
      // cube then closes up without entering the floor.
      if (e.collision_rectangle({x, y - 22, x + 34, y + 22}, kinds::floor, &c_) == nullptr)
        s.col = 16;
      if (e.collision_rectangle({x, y - 22, x + 24 + s.col, y + 22}, kinds::floor, &c_) == nullptr)
        c_.x += s.col;
      else
        s.col -= 1;
    } else {
      c_.motion.set_motion(s.ramp == 1 ? 45 : 315, 16);
      s.rampb = 1;
    }
    s.mode = 1;
    dust(c_.x - 24, 150, 180);
    s.drop = -64;
  }
  if (s.parachute == kGlide && s.pararot < 45) s.pararot += 5;
}

void Movement::move_left() {
  CubeState& s = c_.st;
  Engine& e = c_.engine();
  if (!s.die && s.ship == 0) {
    const double x = c_.x, y = c_.y;
    if (s.ramp == 0) {
      if (e.collision_rectangle({x - 34, y - 22, x, y + 22}, kinds::floor, &c_) == nullptr)
        s.col = 16;
      if (e.collision_line({x - 24 - s.col, y - 22}, {x, y + 22}, kinds::floor, &c_) == nullptr)
        c_.x -= s.col;
      else
        s.col -= 1;
    } else {
      // Leftwards, ramp 1 is descended at 225 degrees and ramp 2 climbed at 135.
      c_.motion.set_motion(s.ramp == 1 ? 225 : 135, 16);
      s.rampb = 1;
    }
    s.mode = 0;
    dust(c_.x + 24, 0, 30);
    s.drop = 112;
  }
  if (s.parachute == kGlide && s.pararot > -45) s.pararot -= 5;
}

void Movement::jump(bool keep_momentum) {
  CubeState& s = c_.st;
  if (!s.die && s.ship == 0 && (s.jump == 1 || s.jump == 2)) {
    const double v = s.jump == 1 ? -28 : -36;
    s.jump = 0;
    // Zeroing the speed first drops the sideways part of a slide; after set_vspeed it would cancel
    // the jump itself.
    if (!keep_momentum) c_.motion.set_speed(0);
    c_.motion.set_vspeed(v);
  }
  if (!keep_momentum) {
    s.rampb = 0;
    s.ramp = 0;
  }
}

void Movement::stop_slide() {
  if (c_.st.ramp == 1 || c_.st.ramp == 2) c_.motion.set_speed(0);
}

void Movement::leave_ship() {
  CubeState& s = c_.st;
  if (s.ship != 1) return;
  c_.visible = true;
  c_.ctx().chat.chat_toggle(true);
  // gravity_step assigns this value as the gravity, so the parachute state also sets how hard the
  // cube falls.
  s.parachute = kFall;
  c_.timer[11] = 10;
  s.ship = 0;
  c_.engine().log().debug("left the ship at x " + std::to_string(static_cast<long long>(c_.x)));
}

void Movement::touch(Instance& other) {
  CubeState& s = c_.st;
  Engine& e = c_.engine();
  const double x = c_.x, y = c_.y;
  if (other.is_a(kinds::floor)) {
    // Only a floor with alpha 1 stops or repositions the cube; touching any other still ends a
    // glide and clears the ramp below.
    if (other.image_alpha == 1) {
      if (e.collision_rectangle({x - 8, y + 22, x + 8, y + 23}, kinds::floor, &c_) != nullptr &&
          c_.motion.vspeed() > 0) {
        c_.gravity = 0;
        c_.motion.set_vspeed(0);
        s.jump = 1;
        c_.y = other.y - 48;
      } else if (e.collision_rectangle({x - 8, y - 23, x + 8, y - 22}, kinds::floor, &c_) !=
                     nullptr &&
                 c_.motion.vspeed() < 0) {
        const auto* def = e.assets().sprite(other.sprite);
        c_.y = other.y + (def != nullptr ? def->height : 48) * other.image_yscale;
        s.jump = 0;
      }
    }
    if (s.parachute == kGlide) s.parachute = kFall;
    s.ramp = 0;
  } else if (other.is_a(kinds::ramp1) || other.is_a(kinds::ramp2)) {
    const bool rising_right = other.is_a(kinds::ramp1);
    if (c_.motion.vspeed() > 0) {
      c_.gravity = 0;
      c_.motion.set_vspeed(0);
      s.jump = 1;
      e.move_outside_solid(c_, rising_right ? 135 : 45, 1000);
    }
    s.ramp = rising_right ? 1 : 2;
    s.rampb = 1;
    if (s.parachute == kGlide) s.parachute = kFall;
  } else if (other.is_a(kinds::orb)) {
    if (other.image_alpha == 1) {
      e.input().simulate_release(Key::W);
      // State 2 lets jump fire in mid-air, at -36 instead of the grounded -28.
      s.jump = 2;
    }
  } else if (other.is_a(kinds::jump_pad)) {
    c_.motion.set_vspeed(-26);
  }
}

void Movement::gravity_step() {
  CubeState& s = c_.st;
  Engine& e = c_.engine();
  const double x = c_.x, y = c_.y;
  const bool floor_under =
      e.collision_rectangle({x - 24, y, x + 24, y + 24}, kinds::floor, &c_) != nullptr;
  if (!floor_under && s.ship == 0 && !s.die) {
    const Rect reach{x - 34, y, x + 34, y + 34};
    // Near a ramp nothing is changed here, so gravity, jump and ramp stay as touch left them.
    if (e.collision_rectangle(reach, kinds::ramp1) == nullptr &&
        e.collision_rectangle(reach, kinds::ramp2) == nullptr) {
      c_.gravity = s.parachute;
      s.jump = 0;
      s.ramp = 0;
    }
  } else {
    c_.gravity = 0;
    s.ramp = 0;
  }
}

void Movement::roll_step() {
  CubeState& s = c_.st;
  double& a = c_.image_angle;
  const double turn = s.mode == 1 ? -9 : 9;
  auto at_rest = [&](double offset) {
    // Adding 360 keeps the remainder from going negative. On a ramp the offset is 45: at 9
    // degrees, 9 - 45 + 360 = 324 leaves 54, so the roll goes on, and at 45 it leaves 0 and stops.
    // Turns of 9 divide both 45 and 90, so a roll that starts on a multiple of 9 meets its rest
    // angle.
    const double r = std::fmod(std::fabs(a) - offset + 360, 90);
    return std::fabs(r) < 1e-9;
  };
  if (s.jump == 0 && s.ramp == 0) {
    a += turn;
  } else if (s.jump == 1 && s.ramp == 0) {
    if (!at_rest(0)) a += turn;
  } else if (s.jump == 1) {
    if (!at_rest(45)) a += turn;
  }
  if (s.mode == 1) {
    // Rolling right keeps the angle at or below zero, rolling left at or above it; a change of
    // side flips the sign, then a full turn goes back to 0.
    if (a > 0) a = -a;
    if (a < -359) a = 0;
  } else {
    if (a < 0) a = -a;
    if (a > 359) a = 0;
  }
}

}  // namespace cf::match
