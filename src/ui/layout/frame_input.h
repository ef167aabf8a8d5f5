#pragma once
// The input of one frame as the window step reads it: the mouse in room coordinates, the buttons,
// the wheel, the editing keys and the typed-text buffer that the platform shares with the chat.
#include <string>

#include "platform/base/geometry.h"

namespace cf::layout {

struct KeyState {
  bool held = false;
  bool pressed = false;
  bool released = false;
};

struct FrameInput {
  Vec2 mouse;
  KeyState left_button;
  bool any_button_held = false;
  bool any_button_pressed = false;
  int wheel = 0;  // +1 up, -1 down
  KeyState backspace, del, left, right, shift, enter, tab;
  std::string* typed = nullptr;  // emptied by the text box that takes it
  // This frame's Backspace press already removed a character from `typed`: the focused text
  // box, which takes the typed text before the key, removes nothing more for that press.
  bool backspace_took_typed = false;
};

}  // namespace cf::layout
