/*
 * Feeds touch input into the game: each control looks up its table row by its kind, registers that
 * row's stick with the engine's shared joystick, and reads it back by number in each step. Stick,
 * fire and drop end in simulated keys, while jump and cell presses mostly act on the cube itself.
 * Drawing takes the knob's offset from the same joystick. Step and draw both use row_ unchecked,
 * so creation has to find a row first.
 */
#include "game/match/touch/touch_control.h"

#include "game/match/cube/cube.h"

namespace cf::match {

void TouchControl::on_create() {
  for (const TouchRow& r : kTouchTable)
    if (r.kind == kind()) row_ = &r;
  if (row_ == nullptr || engine().os_type() != OsType::Android) {
    destroy();
    return;
  }
  engine().joystick().set(row_->stick, {row_->cx, row_->cy}, row_->radius);
  knob_ = sprites::id_of(row_->role == TouchRole::Stick ? "spr_knob" : "spr_button_knob");
}

void TouchControl::on_step() {
  Joystick& j = engine().joystick();
  Input& in = engine().input();
  auto* cube = dynamic_cast<Cube*>(engine().first(kinds::cube));
  const int n = row_->stick;
  switch (row_->role) {
    case TouchRole::Stick: {
      const double ax = j.x_axis(n);
      if (ax > 0.4) {
        in.simulate_press(Key::D);
        knob_ = sprites::id_of("spr_knob_right");
        holds_d_ = true;
      } else if (ax < -0.4) {
        in.simulate_press(Key::A);
        knob_ = sprites::id_of("spr_knob_left");
        holds_a_ = true;
      } else if (ax > -0.4 && ax < 0.4) {
        knob_ = sprites::id_of("spr_knob");
        // The flags limit the release to keys this stick pressed. Without them a centred stick
        // would release A and D in each step, even while a keyboard holds them.
        if (holds_d_) in.simulate_release(Key::D);
        if (holds_a_) in.simulate_release(Key::A);
        holds_d_ = holds_a_ = false;
      }
      return;
    }
    case TouchRole::Fire:
    case TouchRole::Drop: {
      const Key k = row_->role == TouchRole::Fire ? Key::P : Key::X;
      if (j.pressed(n)) {
        in.simulate_press(k);
        if (cube != nullptr) cube->firing.cancel();
      }
      if (j.released(n)) in.simulate_release(k);
      return;
    }
    case TouchRole::Jump:
      if (!j.pressed(n) || cube == nullptr) return;
      if (cube->st.ship == 1) {
        in.simulate_press(Key::Space);
        in.simulate_release(Key::Space);
        cube->movement.leave_ship();
      } else {
        cube->movement.jump(false);
      }
      return;
    case TouchRole::Cell:
      if (!j.pressed(n) || cube == nullptr) return;
      cube->firing.cancel();
      // Firing is already cancelled here, so a press on the cell of an empty slot stops the shot
      // but leaves the selection as it was.
      if (cube->inv.slot_cell(row_->cell) &&
          !cube->inv.slots[static_cast<std::size_t>(row_->cell)].got)
        return;
      cube->inv.set_cell(row_->cell);
      return;
  }
}

void TouchControl::on_draw_gui() {
  Draw& d = engine().draw();
  d.sprite(row_->back, 0, row_->cx, row_->cy);
  Vec2 knob{};
  // The stick is found by its centre, which creation passed in from this same row, so exact
  // comparison works. With no match the knob is drawn at the centre.
  for (const Joystick::Stick& s : engine().joystick().sticks())
    if (s.centre.x == row_->cx && s.centre.y == row_->cy) knob = s.knob;
  d.sprite(knob_, 0, row_->cx + knob.x, row_->cy + knob.y);
}

}  // namespace cf::match
