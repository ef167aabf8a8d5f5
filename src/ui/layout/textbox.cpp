// Editing of the focused text box: typed text, held keys with repeat, Enter and Tab along the
// chain of boxes, and the mouse caret. Positions count characters from 1.
#include <algorithm>
#include <cmath>

#include "ui/layout/numbers.h"
#include "ui/layout/utf8.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {

std::string stars(std::size_t n) {
  return std::string(n, '*');
}

void remove_all(std::string& s, char c) {
  std::erase(s, c);
}

}  // namespace

// Moves the focus without calling the listener, which is how Enter and Tab pass it on; focus()
// adds that call.
void WindowEngine::set_focused(ElementId e) {
  focus_ = e;
  focus_frame_ = frame_;
}

void WindowEngine::focus(ElementId e) {
  set_focused(e);
  if (on_focus_) on_focus_(e);
}

// A position lies before its character, so the end is length + 1: "abc" gets 1 and 4, and an empty
// text gets 1 and 1, which selects nothing.
void WindowEngine::textbox_select_all(ElementId e) {
  if (!store_.alive(e)) return;
  focus(e);
  store_.set(e, slot::select1, 1.0);
  store_.set(e, slot::select2, static_cast<double>(utf8::length(store_.text(e, slot::text)) + 1));
}

// Decides whether a key still held from an earlier frame acts again. The held slot must first
// exceed rp_speed; from then on calls are counted, and the count restarts at 0 when it reaches
// rp_speed2. With 30 and 3, a count starting at 0 acts on frames 33 and 36 after the press.
bool WindowEngine::held_repeat(ElementId e, int held_slot, int count_slot, bool first_frame) {
  if (first_frame) return true;
  if (store_.num(e, held_slot) <= store_.num(e, slot::rp_speed)) return false;
  double count = store_.num(e, count_slot) + 1;
  const bool acts = count >= store_.num(e, slot::rp_speed2);
  store_.set(e, count_slot, acts ? 0.0 : count);
  return acts;
}

// Edits local copies of the text and of the selection ends s1 and s2, which are equal when nothing
// is selected, and writes them back at the end. Each stage sees what the one before it left: typed
// text, removing keys, arrows, Enter and Tab, then the mouse.
void WindowEngine::edit_textbox(ElementId e, Vec2 mouse, bool inside) {
  Canvas& c = host_.canvas;
  const double y1 = store_.num(e, slot::y1);
  // Each call shifts by a tenth of the distance to 40, so a box at y1 = -60 adds -10.
  if (keyboard_open_ && y1 < 0) zoom_focus_pos_ += (y1 - 40) * 0.1;
  c.set_font(font_for(e));

  std::string text = store_.text(e, slot::text);
  auto len = [&] { return static_cast<long long>(utf8::length(text)); };
  // The stored ends may lie beyond a text that has become shorter since.
  long long s1 = std::min<long long>(saturate(store_.num(e, slot::select1)), len() + 1);
  long long s2 = std::min<long long>(saturate(store_.num(e, slot::select2)), len() + 1);
  const bool spaces = store_.flag(e, slot::allow_spaces);
  const bool password = store_.flag(e, slot::password);
  const bool shift = input_.shift.held;
  // Removes the selection, leaving the caret at its start; false when there is none.
  auto cut_selection = [&] {
    if (s1 == s2) return false;
    // In "abcdef" with ends 2 and 5 this erases three characters from index 1, leaving "aef" and
    // the caret at 2.
    long long lo = std::max(1LL, std::min(s1, s2)), hi = std::min(std::max(s1, s2), len() + 1);
    if (hi > lo)
      utf8::erase(text, static_cast<std::size_t>(lo - 1), static_cast<std::size_t>(hi - lo));
    s1 = s2 = lo;
    return true;
  };
  auto erase_at = [&](long long pos) {  // the character at a position, when there is one
    if (pos >= 1 && pos <= len()) utf8::erase(text, static_cast<std::size_t>(pos - 1), 1);
  };

  if (std::string* typed = input_.typed; typed && !typed->empty()) {
    if (!spaces && !password) remove_all(*typed, ' ');
    if (!password) remove_all(*typed, '#');
    // When filtering leaves nothing, the selection stays as it was.
    if (!typed->empty()) {
      cut_selection();
      s1 = std::clamp(s1, 1LL, len() + 1);
      utf8::insert(text, static_cast<std::size_t>(s1 - 1), *typed);
      if (!spaces && !password) remove_all(text, ' ');
      s1 += static_cast<long long>(utf8::length(*typed));
      s2 = s1;
      // The string is reached through a pointer and must be emptied here, or the same characters
      // would be inserted again if it were read once more.
      typed->clear();
      const long long limit = std::max(0, to_int(store_.num(e, slot::length_limit)));
      // The excess is cut from the end of the text, not from what was typed: with limit 5, X typed
      // at position 3 of "abcde" gives "abXcd" and the caret at 4.
      if (len() > limit) {
        text = utf8::sub(text, 0, static_cast<std::size_t>(limit));
        s1 = std::min(s1, limit + 1);
        s2 = s1;
      }
      store_.set(e, slot::content_changed, 1.0);
    }
  }

  // The held slot counts the frames a key has been down, and 0 marks it as up, which is how the
  // first frame is recognised. Returns true while the key is down, even in frames where the repeat
  // does not act.
  auto held_key = [&](bool down, int held_slot, int count_slot, auto act_first, auto act_repeat) {
    if (!down) {
      store_.set(e, held_slot, 0.0);
      return false;
    }
    const bool first = store_.num(e, held_slot) == 0;
    if (first)
      act_first();
    else if (held_repeat(e, held_slot, count_slot, false))
      act_repeat();
    store_.set(e, held_slot, store_.num(e, held_slot) + 1);
    return true;
  };

  // Backspace and Delete: the first frame removes a selection or one character, a repeat one
  // character; either way the caret closes up and the text is measured again.
  auto removing_key = [&](bool down, int held_slot, int count_slot, bool first_spent,
                          auto remove_one) {
    if (!held_key(
            down, held_slot, count_slot,
            [&] {
              if (!cut_selection() && !first_spent) remove_one();
            },
            remove_one))
      return;
    // Backspace at position 1 erases nothing but still moves s1 to 0.
    s1 = std::max(1LL, s1);
    s2 = s1;
    store_.set(e, slot::content_changed, 1.0);
  };
  const bool back = input_.backspace.held || simulate_back_;
  // A press that removed a character typed in this frame from the typed text has taken back
  // what would have replaced the selection: it removes the selection, but no character more.
  const bool spent = input_.backspace_took_typed && !simulate_back_;
  // A simulated press lasts one frame; left set, it would count as a held key and repeat.
  if (back) simulate_back_ = false;
  removing_key(back, slot::rp_backspace, slot::rp_backspace_count, spent, [&] {
    erase_at(s1 - 1);
    s1 -= 1;
  });
  removing_key(input_.del.held, slot::rp_delete, slot::rp_delete_count, false,
               [&] { erase_at(s1); });
  // Left moves s1 and Right moves s2, so Shift widens the selection at either end. Without Shift
  // the other end follows: from 3 and 6, Left puts the caret at 2 and Right at 7, if the text is
  // that long.
  auto left = [&] { s1 -= 1; };
  if (held_key(input_.left.held, slot::rp_left, slot::rp_left_count, left, left)) {
    s1 = std::max(1LL, s1);
    if (!shift) s2 = s1;
  }
  auto right = [&] { s2 += 1; };
  if (held_key(input_.right.held, slot::rp_right, slot::rp_right_count, right, right)) {
    s2 = std::min(len() + 1, s2);
    if (!shift) s1 = s2;
  }

  // The first frame of Tab takes this path too; a valid next_tab below then replaces the box
  // chosen here.
  if (input_.enter.pressed || (input_.tab.held && !tab_pressed_)) {
    ElementId next = store_.link(e, slot::next_enter);
    // Boxes with no alpha are passed over. The links may form a ring, so the walk is bounded.
    for (int links = 1; next.valid() && store_.num(next, slot::alpha) <= 0 && links < 100; ++links)
      next = store_.link(next, slot::next_enter);
    if (!next.valid())
      register_event(e, "submit");
    else
      set_focused(next);
  }
  if (input_.tab.held) {
    ElementId next = store_.link(e, slot::next_tab);
    if (!tab_pressed_ && next.valid()) set_focused(next);
    // The flag belongs to the engine, not to a box, so the box that gains the focus sees this Tab
    // as already used and does not pass it on.
    tab_pressed_ = true;
  } else {
    tab_pressed_ = false;
  }

  if (inside && (input_.left_button.pressed || input_.left_button.held)) {
    // One star stands for one character, so a position found in the stars also holds for the real
    // text.
    const std::string shown = password ? stars(utf8::length(text)) : text;
    const long long at = caret_under_mouse(e, shown, mouse.x);
    s2 = at;
    // The press sets both ends; dragging then moves only s2, which may end up before s1.
    if (input_.left_button.pressed) s1 = at;
  }
  // Puts the ends in order again once the drag or the Shift selection is over, as the arrow keys
  // take s1 for the left end.
  if ((input_.left_button.released || input_.shift.released) && s2 < s1) std::swap(s1, s2);

  // The text may have shrunk since the ends were last bounded.
  s1 = std::clamp(s1, 1LL, len() + 1);
  s2 = std::clamp(s2, 1LL, len() + 1);
  store_.set(e, slot::select1, static_cast<double>(s1));
  store_.set(e, slot::select2, static_cast<double>(s2));
  // Compares the net result, so a frame whose edits cancel out queues no event.
  if (text != store_.text(e, slot::text)) {
    store_.set(e, slot::text, std::move(text));
    register_event(e, "keypress");
  }
}

// Searches by halves for the prefix whose width comes closest to the mouse, taking the text as
// centred between x1 and x2. The widths depend on the font that edit_textbox has set on the
// canvas.
int WindowEngine::caret_under_mouse(ElementId e, const std::string& shown, double mx) {
  Canvas& c = host_.canvas;
  const double centre = (store_.num(e, slot::x1) + store_.num(e, slot::x2)) / 2;
  const double aim = mx - (centre - c.string_width(shown) / 2);
  const long long length = static_cast<long long>(utf8::length(shown));
  long long lo = 0, hi = length + 1, g = 0;
  // The bound is needed: with lo 0 and hi 1 the middle rounds to 1, and a prefix that is too wide
  // then changes neither end.
  for (int i = 0; i < 32; ++i) {
    g = static_cast<long long>(std::round((lo + hi) / 2.0));
    const double d = c.string_width(utf8::sub(shown, 0, static_cast<std::size_t>(g)) + " ");
    if (std::fabs(d - aim) <= 5 || lo == hi) break;
    if (d < aim) lo = g;
    if (d > aim) hi = g;
  }
  return static_cast<int>(std::min(std::max(1LL, g + 1), length + 1));
}

}  // namespace cf::layout
