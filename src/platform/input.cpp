/*
 * Turns raw input events into the per-frame state that handlers query. A frame starts with
 * begin_frame(), which ends the last frame's edges, and then fold() queues the new events and
 * applies as many as the one-press rule allows. Both finish with take_record(), which feeds
 * last_key_ and last_char_ from their queues. Simulated keys skip the event queue: they change the
 * state at once and leave marks that the next begin_frame() turns into edges.
 */
#include "platform/input.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace cf {
namespace {

// Gives -1 for Key::None and for codes outside the tables, so callers must test the sign before
// indexing.
int index_of(Key k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeyCount ? i : -1;
}

// The byte length of the UTF-8 character that starts at i.
std::size_t char_length(std::string_view text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  // The top bits of the lead byte tell the length: 0xC3 >> 5 is 6, so two bytes. A stray
  // continuation byte counts as one character, which keeps the loops over a text moving forward.
  std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A character cut off at the end of the text takes only the bytes that are left.
  return std::min(len, text.size() - i);
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> split_chars(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); i += char_length(text, i))
    out.emplace_back(text.substr(i, char_length(text, i)));
  return out;
}

std::size_t char_count(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += char_length(text, i))
    ++n;
  return n;
}

// Removes the last UTF-8 character (its lead byte and the continuation bytes after it).
bool erase_last_char(std::string& text) {
  if (text.empty()) return false;
  std::size_t i = text.size() - 1;
  // Steps back over at most three continuation bytes. For 61 C3 A9 it starts at A9, stops at C3
  // and erases both, leaving 61.
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && text.size() - i < 4)
    --i;
  text.erase(i);
  return true;
}

}  // namespace

bool Input::key_held(Key k) const {
  int i = index_of(k);
  return i >= 0 && keys_.held[static_cast<std::size_t>(i)];
}
bool Input::key_pressed(Key k) const {
  int i = index_of(k);
  return i >= 0 && keys_.pressed[static_cast<std::size_t>(i)];
}
bool Input::key_released(Key k) const {
  int i = index_of(k);
  return i >= 0 && keys_.released[static_cast<std::size_t>(i)];
}
bool Input::any_key_held() const {
  return std::find(keys_.held.begin(), keys_.held.end(), true) != keys_.held.end();
}

bool Input::mouse_held(MouseButton b) const {
  return mouse_.held[static_cast<std::size_t>(b)];
}
bool Input::mouse_pressed(MouseButton b) const {
  return mouse_.pressed[static_cast<std::size_t>(b)];
}
bool Input::mouse_released(MouseButton b) const {
  return mouse_.released[static_cast<std::size_t>(b)];
}

bool Input::touch_held(int d) const {
  return d >= 0 && d < kTouchDevices && touch_.held[static_cast<std::size_t>(d)];
}
bool Input::touch_pressed(int d) const {
  return d >= 0 && d < kTouchDevices && touch_.pressed[static_cast<std::size_t>(d)];
}
bool Input::touch_released(int d) const {
  return d >= 0 && d < kTouchDevices && touch_.released[static_cast<std::size_t>(d)];
}
Vec2 Input::touch_gui(int d) const {
  return d >= 0 && d < kTouchDevices ? touch_pos_[static_cast<std::size_t>(d)] : Vec2{};
}

void Input::simulate_press(Key k) {
  int i = index_of(k);
  if (i < 0) return;
  keys_.down(static_cast<std::size_t>(i));
  keys_.up_pending[static_cast<std::size_t>(i)] = false;
  // begin_frame() wipes the pressed edge set above, so this mark carries the press into the next
  // frame.
  sim_pressed_[static_cast<std::size_t>(i)] = true;
}

void Input::simulate_release(Key k) {
  int i = index_of(k);
  if (i < 0) return;
  auto u = static_cast<std::size_t>(i);
  // A key that is neither held nor freshly simulated has no release to report. Otherwise the key
  // goes up at once, even in the frame of its press, and after a simulated press and release the
  // next frame shows both edges.
  if (!keys_.held[u] && !sim_pressed_[u]) return;
  keys_.held[u] = false;
  keys_.released[u] = true;
  keys_.up_pending[u] = false;
  sim_released_[u] = true;
}

void Input::type(std::string_view text) {
  // The text can be changed from outside through typed_text() and may exceed the limit; the min
  // keeps the unsigned subtraction from wrapping. With 250 characters there, 6 more fit and the
  // rest is dropped.
  std::size_t room = kTypedLimit - std::min(kTypedLimit, char_count(typed_));
  for (std::size_t i = 0; i < text.size() && room > 0; --room) {
    const std::size_t len = char_length(text, i);
    typed_ += text.substr(i, len);
    i += len;
  }
}

void Input::begin_frame() {
  // This has to come before the simulated edges are merged in below, because it clears both edge
  // arrays. It also ends a delayed release, so such a Backspace no longer counts as held.
  keys_.next_frame();
  backspace_took_typed_ = false;
  // A held Backspace repeats on the typed text; the frame of the press has acted already.
  if (keys_.held[static_cast<std::size_t>(Key::Backspace)]) {
    ++backspace_frames_;
    // The press sets the counter to 0, so the 15th frame after it erases one character and every
    // later frame another.
    if (backspace_frames_ >= kRepeatDelayFrames &&
        (backspace_frames_ - kRepeatDelayFrames) % kRepeatEveryFrames == 0)
      erase_last_char(typed_);
  } else {
    backspace_frames_ = 0;
  }
  mouse_.next_frame();
  touch_.next_frame();
  // Simulated edges made after this frame's key phases are seen by the next frame's phases.
  for (std::size_t i = 0; i < sim_pressed_.size(); ++i) {
    if (sim_pressed_[i]) keys_.pressed[i] = true;
    if (sim_released_[i]) keys_.released[i] = true;
  }
  sim_pressed_.fill(false);
  sim_released_.fill(false);
  wheel_ = 0;
  key_taken_ = char_taken_ = false;
  take_record();
}

void Input::take_record() {
  // A frame takes one key and one character at most. If "ab" arrives in one frame with nothing
  // queued, fold() takes "a" and the next begin_frame() takes "b". An empty queue leaves the last
  // value standing.
  if (!key_taken_ && !keys_typed_.empty()) {
    last_key_ = keys_typed_.front();
    keys_typed_.pop_front();
    key_taken_ = true;
  }
  if (!char_taken_ && !chars_.empty()) {
    last_char_ = chars_.front();
    chars_.pop_front();
    char_taken_ = true;
  }
}

bool Input::starts_press(const InputEvent& e) const {
  const int i = index_of(e.key);
  if (e.type != InputEvent::Type::KeyDown || i < 0) return false;
  const auto u = static_cast<std::size_t>(i);
  // A key pressed and released within this frame is still marked held, with its release pending;
  // another KeyDown is then a second press.
  return !keys_.held[u] || keys_.up_pending[u];
}

// Needs a call every frame, with an empty list too, or waiting events stay queued. For A down, A
// up, B down, B up, the first frame applies both A events and the next frame both B events.
void Input::fold(std::vector<InputEvent> events) {
  waiting_.insert(waiting_.end(), std::make_move_iterator(events.begin()),
                  std::make_move_iterator(events.end()));
  bool pressed = false;
  while (!waiting_.empty()) {
    if (starts_press(waiting_.front())) {
      // Leaves before the pop, so the second press stays at the front of the queue.
      if (pressed) break;
      pressed = true;
    }
    apply(waiting_.front());
    waiting_.pop_front();
  }
  take_record();
}

void Input::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  auto button = static_cast<std::size_t>(e.button);
  auto touch = [&](T type, int device, Vec2 pos) {
    if (device < 0 || device >= kTouchDevices) return;
    auto d = static_cast<std::size_t>(device);
    touch_pos_[d] = pos;
    if (type == T::TouchDown) touch_.down(d);
    if (type == T::TouchUp) touch_.up(d);
  };
  switch (e.type) {
    case T::KeyDown: {
      int i = index_of(e.key);
      if (i < 0) break;
      // Must be asked before keys_.down(), which marks the key held. Repeated KeyDown events of a
      // held key therefore stay out of the key record.
      if (starts_press(e)) {
        keys_typed_.push_back(e.key);
        if (e.key == Key::Backspace) {
          backspace_frames_ = 0;
          if (erase_last_char(typed_)) backspace_took_typed_ = true;
        }
      }
      keys_.down(static_cast<std::size_t>(i));
      break;
    }
    case T::KeyUp: {
      int i = index_of(e.key);
      if (i >= 0) keys_.up(static_cast<std::size_t>(i));
      break;
    }
    case T::Text:
      type(e.text);
      // The character queue receives the whole text, even what typed_ had no room for.
      for (auto& c : split_chars(e.text))
        chars_.push_back(std::move(c));
      break;
    case T::MouseMove:
      mouse_pos_ = e.position;
      if (mouse_is_finger_) touch(T::TouchMove, 0, e.position);
      break;
    case T::MouseDown:
    case T::MouseUp:
      if (button >= 3) break;
      mouse_pos_ = e.position;
      if (e.type == T::MouseDown) {
        mouse_.down(button);
        last_mouse_button_ = e.button;
      } else {
        mouse_.up(button);
      }
      if (mouse_is_finger_ && e.button == MouseButton::Left)
        touch(e.type == T::MouseDown ? T::TouchDown : T::TouchUp, 0, e.position);
      break;
    case T::Wheel:
      wheel_ += e.wheel;
      break;
    case T::TouchDown:
    case T::TouchUp:
    case T::TouchMove:
      touch(e.type, e.device, e.position);
      break;
    case T::FocusLost:
      release_all();
      break;
    case T::Quit:
      break;
  }
}

// Unlike a normal key up, this releases even a button pressed in the same frame without waiting
// for the next.
void Input::release_all() {
  keys_.release_all();
  mouse_.release_all();
  touch_.release_all();
}

}  // namespace cf
