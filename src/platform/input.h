#pragma once
// Keyboard, mouse and touch state for one frame. A key pressed and released within one frame is
// still seen pressed, and held for that frame; typed characters reach `last_char` one per frame.
// A frame takes at most one key press from the backend: the events from a second press on wait
// for the next frames, so that whatever was typed before a key has been taken when it acts.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"

namespace cf {

// Key codes follow the virtual-key numbering that the game's data uses (A = 65, Enter = 13, ...).
enum class Key : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Enter = 13,
  Shift = 16,
  Control = 17,
  Alt = 18,
  Escape = 27,
  Space = 32,
  PageUp = 33,
  PageDown = 34,
  End = 35,
  Home = 36,
  Left = 37,
  Up = 38,
  Right = 39,
  Down = 40,
  Insert = 45,
  Delete = 46,
  Num0 = 48,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  A = 65,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1 = 112,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};
inline constexpr int kKeyCount = 256;

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kTouchDevices = 5;

// One raw input happening, as a backend or an input script delivers it.
struct InputEvent {
  enum class Type : std::uint8_t {
    KeyDown,
    KeyUp,
    Text,
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    TouchDown,
    TouchUp,
    TouchMove,
    FocusLost,
    Quit,
  };
  Type type = Type::KeyDown;
  Key key = Key::None;
  std::string text;  // Text: UTF-8 typed text
  MouseButton button = MouseButton::Left;
  int device = 0;  // touch point 0..4
  Vec2 position;   // MouseMove/Touch*: in the 1280x720 picture's coordinates
  int wheel = 0;   // Wheel: +1 up, -1 down
};

class Input {
 public:
  // --- what handlers read ---
  bool key_held(Key k) const;
  bool key_pressed(Key k) const;
  bool key_released(Key k) const;
  bool any_key_held() const;
  Key last_key() const { return last_key_; }
  const std::string& last_char() const { return last_char_; }
  void clear_last_key() {
    last_key_ = Key::None;
    last_char_.clear();
  }
  // Text typed since the buffer was last emptied (UTF-8): an editable line. Typed characters
  // are appended up to kTypedLimit characters; Backspace removes the last character, and a
  // held Backspace repeats after kRepeatDelayFrames, once every kRepeatEveryFrames.
  std::string& typed_text() { return typed_; }
  // Appends to the typed text what fits within its bound.
  void type(std::string_view text);
  // Whether this frame's Backspace press removed a character from the typed text, so that a
  // reader who applies the text and then the key does not remove a second one.
  bool backspace_took_typed() const { return backspace_took_typed_; }
  // A chat line is the typed text, and the service takes a chat text of up to 1024 bytes:
  // 256 characters of at most four bytes each always fit.
  static constexpr std::size_t kTypedLimit = 256;
  // A desktop's key repeat at the engine's 30 frames a second: 500 ms, then 30 a second.
  static constexpr int kRepeatDelayFrames = 15;
  static constexpr int kRepeatEveryFrames = 1;

  bool mouse_held(MouseButton b) const;
  // The button pressed last, held or not; none before the first press.
  std::optional<MouseButton> last_mouse_button() const { return last_mouse_button_; }
  bool mouse_pressed(MouseButton b) const;
  bool mouse_released(MouseButton b) const;
  bool wheel_up() const { return wheel_ > 0; }
  bool wheel_down() const { return wheel_ < 0; }
  // The pointer in GUI (1280x720 picture) coordinates; the engine maps it into a view.
  Vec2 mouse_gui() const { return mouse_pos_; }

  // Touch points: held, pressed and released per device, and their positions.
  bool touch_held(int device) const;
  bool touch_pressed(int device) const;
  bool touch_released(int device) const;
  Vec2 touch_gui(int device) const;

  // Simulated key presses and releases act as real ones: the state changes at once (every query
  // sees it), and the press or release events run in the next frame's key phases, since this
  // frame's have run by the time a step simulates a key.
  void simulate_press(Key k);
  void simulate_release(Key k);

  // --- what the engine does ---
  // When the mouse acts as a finger, mouse button events also drive touch device 0.
  void set_mouse_is_finger(bool on) { mouse_is_finger_ = on; }
  void begin_frame();               // clears the pressed/released edges
  void apply(const InputEvent& e);  // folds one raw event in
  // Folds in, in order, the events of a frame after those still waiting from earlier frames, up
  // to the frame's first key press and the events that follow it until a second press; that
  // press and everything after it wait for the next frame. The key taken reaches the key record
  // in its own frame, before any handler runs.
  void fold(std::vector<InputEvent> events);
  void release_all();  // losing the window's focus

 private:
  // Held state and this frame's edges of a set of buttons. A button pressed and released in one
  // frame stays held for that frame and shows its release in the next.
  template <std::size_t N>
  struct Edges {
    std::array<bool, N> held{}, pressed{}, released{}, up_pending{};
    void down(std::size_t i) {
      if (!held[i]) pressed[i] = true;
      held[i] = true;
      up_pending[i] = false;
    }
    void up(std::size_t i) {
      if (!held[i]) return;
      if (pressed[i]) {
        up_pending[i] = true;
        return;
      }
      held[i] = false;
      released[i] = true;
    }
    void next_frame() {
      pressed.fill(false);
      released.fill(false);
      for (std::size_t i = 0; i < N; ++i) {
        if (!up_pending[i]) continue;
        up_pending[i] = false;
        held[i] = false;
        released[i] = true;
      }
    }
    void release_all() {
      for (std::size_t i = 0; i < N; ++i) {
        if (held[i]) released[i] = true;
        held[i] = false;
        up_pending[i] = false;
      }
    }
  };
  Edges<kKeyCount> keys_;
  Edges<3> mouse_;
  Edges<kTouchDevices> touch_;
  // Whether a KeyDown is a new press, one that reaches the key record (not a held key's).
  bool starts_press(const InputEvent& e) const;
  // Moves the next waiting key and character into the key record, each unless it took one at
  // this frame's start.
  void take_record();
  std::array<bool, kKeyCount> sim_pressed_{}, sim_released_{};
  std::array<Vec2, kTouchDevices> touch_pos_{};
  std::deque<Key> keys_typed_;                   // key presses waiting for last_key
  std::deque<std::string> chars_;                // typed characters waiting for last_char
  std::deque<InputEvent> waiting_;               // a backend's events held for later frames
  bool key_taken_ = false, char_taken_ = false;  // the key record's takes at the frame's start
  Key last_key_ = Key::None;
  std::optional<MouseButton> last_mouse_button_;
  std::string last_char_;
  std::string typed_;
  int backspace_frames_ = 0;  // frames Backspace has been held since its press
  bool backspace_took_typed_ = false;
  Vec2 mouse_pos_;
  int wheel_ = 0;
  bool mouse_is_finger_ = false;
};

}  // namespace cf
