/*
 * Translates one SDL event at a time into at most one engine event, dropping those that carry no
 * input. Mouse and touch places pass through the render device, so they come out in picture
 * coordinates whatever the window's size. The only state kept between events is the table of
 * fingers, which gives each touch a small stable slot from its down event to its up event.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/sdl/sdl_render_device.h"

namespace cf {
namespace {

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LALT, Key::Alt},
    {SDLK_RALT, Key::Alt},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_SPACE, Key::Space},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_END, Key::End},
    {SDLK_HOME, Key::Home},
    {SDLK_LEFT, Key::Left},
    {SDLK_UP, Key::Up},
    {SDLK_RIGHT, Key::Right},
    {SDLK_DOWN, Key::Down},
    {SDLK_INSERT, Key::Insert},
    {SDLK_DELETE, Key::Delete},
};

// Any button other than right or middle, such as a side button, counts as left.
MouseButton button_of(Uint8 b) {
  if (b == SDL_BUTTON_RIGHT) return MouseButton::Right;
  if (b == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
  return MouseButton::Left;
}

}  // namespace

Key key_from_sdl(std::int32_t k) {
  // The ranges map by offset, so Key must keep its letters, digits and F-keys consecutive and in
  // order: SDLK_F3 becomes Key::F1 + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  }
  for (auto [sdl, key] : kKeys) {
    if (sdl == k) return key;
  }
  return Key::None;
}

// Slots hold SDL finger ids, with -1 marking a free one. A finger that found no slot when it
// touched down stays unknown, so its later moves and its release are dropped too.
int SdlInputTranslator::finger_slot(std::int64_t finger, bool down) {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger);
  if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
  if (!down) return -1;
  it = std::find(fingers_.begin(), fingers_.end(), -1);
  if (it == fingers_.end()) return -1;
  *it = finger;
  return static_cast<int>(it - fingers_.begin());
}

std::optional<InputEvent> SdlInputTranslator::translate(const SDL_Event& e) {
  InputEvent out;
  switch (e.type) {
    case SDL_QUIT:
      out.type = InputEvent::Type::Quit;
      return out;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return std::nullopt;
      out.type = InputEvent::Type::FocusLost;
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys repeat their down event; only the first press counts. Repeats while typing still
      // arrive as SDL_TEXTINPUT.
      if (e.key.repeat != 0) return std::nullopt;
      out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.key = key_from_sdl(e.key.keysym.sym);
      if (out.key == Key::None) return std::nullopt;
      return out;
    case SDL_TEXTINPUT:
      out.type = InputEvent::Type::Text;
      out.text = e.text.text;
      return out;
    case SDL_MOUSEMOTION:
      out.type = InputEvent::Type::MouseMove;
      out.position = device_.window_to_picture(e.motion.x, e.motion.y);
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      out.button = button_of(e.button.button);
      out.position = device_.window_to_picture(e.button.x, e.button.y);
      return out;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y == 0) return std::nullopt;
      out.type = InputEvent::Type::Wheel;
      // The size of the scroll is dropped and only its sign kept, turned round when the system
      // reports a flipped wheel: y = -1 flipped gives 1, y = 1 flipped gives -1.
      out.wheel = (e.wheel.y > 0) == (e.wheel.direction == SDL_MOUSEWHEEL_NORMAL) ? 1 : -1;
      return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int slot = finger_slot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return std::nullopt;
      // The slot is freed after the lookup, so the release event still carries its number while
      // the next finger can take it.
      if (e.type == SDL_FINGERUP) fingers_[static_cast<std::size_t>(slot)] = -1;
      out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                 : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                          : InputEvent::Type::TouchMove;
      out.device = slot;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      // SDL gives finger places as fractions of the window, so they are scaled to window units
      // first: 0.5 across a window 1280 wide is 640.
      out.position = device_.window_to_picture(e.tfinger.x * ww, e.tfinger.y * wh);
      return out;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace cf
