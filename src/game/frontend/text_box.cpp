/*
 * Key presses edit a box's stored text in step(), and draw() derives the shown text from it: the
 * placeholder, asterisks or the text itself. The background is measured from the text that the
 * previous draw() left, and click() tests the pointer against that same measure. Stored text stays
 * escaped throughout, so a caller that wants the typed form passes it through unescape().
 */
#include "game/frontend/text_box.h"

namespace cf::front {
namespace {

bool is_letter(const std::string& c) {
  return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}
bool is_digit(const std::string& c) {
  return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

// Steps back over UTF-8 continuation bytes to the lead byte, so a two-byte letter goes whole and
// no broken sequence is left.
void pop_char(std::string& s) {
  if (s.empty()) return;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
    --i;
  s.erase(i);
}

// Half the margin goes on each side. Right-aligned at x 500 with width 256 and margin 32, the box
// runs from 228 to 516.
Rect box_rect(const TextBox& b, double margin) {
  const double h = margin / 2;
  Rect r{0, b.y - b.height / 2 - h, 0, b.y + b.height / 2 + h};
  switch (b.align) {
    case Align::Left:
      r.x1 = b.x - h;
      r.x2 = b.x + b.width + h;
      break;
    case Align::Right:
      r.x1 = b.x - b.width - h;
      r.x2 = b.x + h;
      break;
    case Align::Centre:
      r.x1 = b.x - b.width / 2 - h;
      r.x2 = b.x + b.width / 2 + h;
      break;
  }
  return r;
}

}  // namespace

std::size_t stored_length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string unescape(const std::string& stored) {
  std::string out;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Only a backslash directly before "#" is dropped; one elsewhere, or at the end, is kept.
    if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == '#') continue;
    out += stored[i];
  }
  return out;
}

void TextBoxes::create(int id, double x, double y, InputType type, std::string placeholder) {
  TextBox& b = (*this)[id];
  b = TextBox{};
  b.x = x;
  b.y = y;
  b.type = type;
  b.placeholder = std::move(placeholder);
}

void TextBoxes::step(int id, Input& input) {
  TextBox& b = (*this)[id];
  if (!b.selected) return;
  std::string c = input.last_char();
  // This empties the character but not the key, so Backspace still works and Space is ruled by
  // space_allowed alone.
  if ((b.type == InputType::Letters && !is_letter(c)) ||
      (b.type == InputType::Digits && !is_digit(c)))
    c.clear();
  Key k = input.last_key();
  if (k == Key::None) return;
  // A full box still takes Backspace. An escaped "#" counts as two characters here.
  if (b.max_chars >= 0 && stored_length(b.stored) >= static_cast<std::size_t>(b.max_chars)) {
    if (k == Key::Enter || k == Key::Space) k = Key::None;
    c.clear();
  }
  if (k == Key::Backspace) {
    // Removing "#" first lets pop_char take its backslash, so one Backspace undoes the whole pair.
    if (!b.stored.empty() && b.stored.back() == '#') b.stored.pop_back();
    pop_char(b.stored);
  } else if (k == Key::Space) {
    if (b.space_allowed && (b.stored.empty() || b.stored.back() != ' ')) b.stored += ' ';
  } else if (k == Key::Enter) {
    if (b.enter_allowed) b.stored += c;
  } else if (k != Key::None) {
    if (c == "#")
      b.stored += "\\#";
    else if (c != " ")
      b.stored += c;
  }
  // The key is used up here; left in the record, it could be taken again on the next step.
  input.clear_last_key();
}

void TextBoxes::click(int id, const Input& input, Vec2 mouse, double margin) {
  if (!input.mouse_pressed(MouseButton::Left)) return;
  TextBox& b = (*this)[id];
  const Rect r = box_rect(b, margin);
  b.selected = mouse.x > r.x1 && mouse.x < r.x2 && mouse.y > r.y1 && mouse.y < r.y2;
}

void TextBoxes::draw_background(int id, Draw& draw, const BoxLook& look) {
  TextBox& b = (*this)[id];
  // Nothing is shown before the first draw(), so the size stays 0 until a later call.
  if (b.shown.empty()) return;
  b.width = std::max(look.min_width, draw.string_width(b.shown));
  b.height = std::max(0.0, draw.string_height(b.shown));
  draw.set_valign(VAlign::Middle);
  draw.set_halign(b.align == Align::Left    ? HAlign::Left
                  : b.align == Align::Right ? HAlign::Right
                                            : HAlign::Center);
  const Rect r = box_rect(b, look.margin);
  draw.set_colour(b.selected ? look.focus : look.unfocused);
  draw.roundrect(r.x1, r.y1, r.x2, r.y2, false, look.radius);
}

void TextBoxes::draw(int id, Draw& draw) {
  TextBox& b = (*this)[id];
  if (b.stored.empty())
    b.shown = b.placeholder;
  else if (b.pass)
    b.shown = std::string(stored_length(b.stored), '*');
  else
    b.shown = b.stored;
  draw.text(b.x, b.y, b.shown);
}

void TextBoxes::reset(int id) {
  (*this)[id].stored.clear();
  (*this)[id].selected = false;
}

std::string TextBoxes::get(int id, bool reset_after) {
  // Copied before the reset, which clears the stored text and drops the focus.
  std::string s = (*this)[id].stored;
  if (reset_after) reset(id);
  return s;
}

}  // namespace cf::front
