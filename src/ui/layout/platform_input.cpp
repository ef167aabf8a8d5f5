/*
 * Packs one frame's mouse and keyboard state into a FrameInput value, so that the window step
 * reads a single snapshot instead of asking the platform again.
 */
#include "ui/layout/platform_input.h"

namespace cf::layout {
namespace {
KeyState key(const Input& in, Key k) {
  return {in.key_held(k), in.key_pressed(k), in.key_released(k)};
}
}  // namespace

FrameInput read_frame_input(Input& input, Vec2 mouse_room) {
  FrameInput f;
  f.mouse = mouse_room;
  f.left_button = {input.mouse_held(MouseButton::Left), input.mouse_pressed(MouseButton::Left),
                   input.mouse_released(MouseButton::Left)};
  for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    f.any_button_held = f.any_button_held || input.mouse_held(b);
    f.any_button_pressed = f.any_button_pressed || input.mouse_pressed(b);
  }
  // Only the direction is kept, and up wins if both are reported.
  f.wheel = input.wheel_up() ? 1 : (input.wheel_down() ? -1 : 0);
  f.backspace = key(input, Key::Backspace);
  f.del = key(input, Key::Delete);
  f.left = key(input, Key::Left);
  f.right = key(input, Key::Right);
  f.shift = key(input, Key::Shift);
  f.enter = key(input, Key::Enter);
  f.tab = key(input, Key::Tab);
  // This is a pointer to the platform's text, not a copy, so it must not be used after that text
  // is gone.
  f.typed = &input.typed_text();
  f.backspace_took_typed = input.backspace_took_typed();
  return f;
}

}  // namespace cf::layout
