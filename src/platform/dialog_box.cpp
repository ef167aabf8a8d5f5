/*
 * Turns raw input events into one dialog answer and paints the dialog over a dimmed 1280 by 720
 * picture. The request's kind fixes the buttons and whether there is an entry field, which takes
 * focus index 0 ahead of the buttons. Drawing recomputes the panel from the measured text, and hit
 * testing reads that same panel, so clicks are judged against the frame last drawn.
 */
#include "platform/dialog_box.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/base/value.h"

namespace cf {
namespace {

constexpr double kPanelWidth = 600;
constexpr double kMargin = 24;
constexpr double kFieldHeight = 36;
constexpr double kButtonWidth = 120;
constexpr double kButtonHeight = 40;
constexpr double kGap = 16;
constexpr Colour kPanel = Colour::rgb(240, 240, 244);
constexpr Colour kAccent = Colour::rgb(40, 110, 220);
constexpr Colour kErrorAccent = Colour::rgb(200, 40, 40);

bool inside(Rect r, Vec2 p) {
  return p.x >= r.x1 && p.x < r.x2 && p.y >= r.y1 && p.y < r.y2;
}

// Text typed by the player is shown as it stands: "#" must not break the line.
std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '#') out += '\\';
    out += c;
  }
  return out;
}

// Removes one UTF-8 character, not one byte: continuation bytes (10xxxxxx) go until a lead or
// ASCII byte has gone too. For "é", stored as C3 A9, A9 is popped first, then C3 ends the loop.
void pop_code_point(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

DialogBox::DialogBox(const DialogRequest& request) : request_(request) {
  switch (request.kind) {
    case DialogKind::Question:
      buttons_ = {{"Yes", true}, {"No", false}};
      break;
    case DialogKind::Text:
    case DialogKind::Number:
      buttons_ = {{"OK", true}, {"Cancel", false}};
      break;
    default:
      buttons_ = {{"OK", true}};
  }
  if (request.kind == DialogKind::Text) entry_ = request.default_text;
  if (request.kind == DialogKind::Number && request.default_number)
    entry_ = to_display(*request.default_number);
  // A provisional place, so that button_rect() has a panel to work from before the first draw;
  // layout() replaces it.
  panel_ = {(1280 - kPanelWidth) / 2, 260, (1280 + kPanelWidth) / 2, 460};
}

bool DialogBox::has_field() const {
  return request_.kind == DialogKind::Text || request_.kind == DialogKind::Number;
}

DialogResult DialogBox::answer(bool ok) const {
  DialogResult r;
  r.ok = ok;
  if (request_.kind == DialogKind::Text) r.text = ok ? entry_ : "";
  if (request_.kind == DialogKind::Number) {
    char* end = nullptr;
    double n = std::strtod(entry_.c_str(), &end);
    // The whole entry has to parse. For an empty field, "-" or "." the number becomes the default,
    // or 0 without one, while ok stays as chosen.
    bool valid = !entry_.empty() && end != nullptr && *end == '\0';
    r.number = ok && valid ? n : request_.default_number.value_or(0);
  }
  return r;
}

// Filters byte by byte. A number takes digits, a sign only at the start and one point, so typing
// "1.2.3" leaves "1.23". Text refuses only bytes below 32, which lets multi-byte UTF-8 characters
// through.
void DialogBox::type(const std::string& text) {
  for (char c : text) {
    if (request_.kind == DialogKind::Number) {
      bool sign = (c == '-' || c == '+') && entry_.empty();
      bool point = c == '.' && entry_.find('.') == std::string::npos;
      if (!std::isdigit(static_cast<unsigned char>(c)) && !sign && !point) continue;
    } else if (static_cast<unsigned char>(c) < 32) {
      continue;
    }
    entry_ += c;
  }
}

Rect DialogBox::button_rect(std::size_t i) const {
  // Placed from the right edge inwards. With two buttons and panel_.x2 at 940, button 1 spans 796
  // to 916 and button 0 spans 660 to 780.
  double right =
      panel_.x2 - kMargin - static_cast<double>(buttons_.size() - 1 - i) * (kButtonWidth + kGap);
  return {right - kButtonWidth, panel_.y2 - kMargin - kButtonHeight, right, panel_.y2 - kMargin};
}

std::optional<DialogResult> DialogBox::handle(const InputEvent& e) {
  // Escape means "no": the last button (No, Cancel), or the only one.
  auto choose = [&](int button) { return answer(buttons_[static_cast<std::size_t>(button)].ok); };
  switch (e.type) {
    case InputEvent::Type::KeyDown:
      // With the field focused button_at_focus() is -1, which max() raises to button 0, OK.
      if (e.key == Key::Enter) return choose(std::max(0, button_at_focus()));
      if (e.key == Key::Escape) return choose(static_cast<int>(buttons_.size()) - 1);
      if (e.key == Key::Tab || e.key == Key::Right) focus_ = (focus_ + 1) % focus_count();
      // Adding focus_count() first keeps the remainder from going negative: from 0 of 3, Left
      // gives 2.
      if (e.key == Key::Left) focus_ = (focus_ + focus_count() - 1) % focus_count();
      if (e.key == Key::Backspace && has_field()) pop_code_point(entry_);
      break;
    case InputEvent::Type::Text:
      if (has_field() && button_at_focus() < 0) type(e.text);
      break;
    case InputEvent::Type::MouseMove:
      mouse_ = e.position;
      break;
    case InputEvent::Type::MouseDown:
    case InputEvent::Type::TouchDown:
      mouse_ = e.position;
      // A press only arms a button; the answer waits for a release on that same button, so sliding
      // off before letting go cancels the click.
      pressed_ = -1;
      for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (inside(button_rect(i), mouse_)) pressed_ = static_cast<int>(i);
      }
      break;
    case InputEvent::Type::MouseUp:
    case InputEvent::Type::TouchUp:
      mouse_ = e.position;
      if (pressed_ >= 0 && inside(button_rect(static_cast<std::size_t>(pressed_)), mouse_)) {
        return choose(pressed_);
      }
      pressed_ = -1;
      break;
    default:
      break;
  }
  return std::nullopt;
}

void DialogBox::layout(Draw& draw) {
  text_height_ = draw.string_height_ext(request_.text, -1, kPanelWidth - 2 * kMargin);
  // A question whose text is 20 high gives 24 + 20 + 16 + 40 + 24 = 124, so the panel runs from y
  // 298 to 422; a field adds 36 + 16.
  double h = kMargin + text_height_ + kGap + (has_field() ? kFieldHeight + kGap : 0) +
             kButtonHeight + kMargin;
  panel_ = {(1280 - kPanelWidth) / 2, (720 - h) / 2, (1280 + kPanelWidth) / 2, (720 + h) / 2};
}

void DialogBox::draw(Draw& draw) {
  draw.set_font(FontId());
  draw.set_halign(HAlign::Left);
  draw.set_valign(VAlign::Top);
  layout(draw);
  draw.set_alpha(0.5);
  draw.set_colour(colours::black);
  draw.rectangle(0, 0, 1280, 720, false);
  draw.set_alpha(1);
  draw.set_colour(kPanel);
  draw.roundrect(panel_.x1, panel_.y1, panel_.x2, panel_.y2, false, 10);
  bool error = request_.kind == DialogKind::Error || request_.kind == DialogKind::FatalError;
  draw.set_colour(error ? kErrorAccent : kAccent);
  draw.rectangle(panel_.x1 + 10, panel_.y1, panel_.x2 - 10, panel_.y1 + 4, false);
  draw.set_colour(colours::black);
  draw.text_ext(panel_.x1 + kMargin, panel_.y1 + kMargin, request_.text, -1,
                kPanelWidth - 2 * kMargin);
  if (has_field()) {
    double y = panel_.y1 + kMargin + text_height_ + kGap;
    Rect field{panel_.x1 + kMargin, y, panel_.x2 - kMargin, y + kFieldHeight};
    draw.set_colour(colours::white);
    draw.rectangle(field.x1, field.y1, field.x2, field.y2, false);
    draw.set_colour(button_at_focus() < 0 ? kAccent : colours::gray);
    draw.rectangle(field.x1, field.y1, field.x2, field.y2, true);
    draw.set_colour(colours::black);
    draw.set_valign(VAlign::Middle);
    std::string shown = escaped(entry_);
    draw.text(field.x1 + 8, (field.y1 + field.y2) / 2, shown);
    if (button_at_focus() < 0) {
      // Measures the escaped string, the same one that was drawn, so the caret lands after its
      // last character.
      double cx = field.x1 + 9 + draw.string_width(shown);
      draw.line(cx, field.y1 + 7, cx, field.y2 - 7, 2);
    }
  }
  draw.set_halign(HAlign::Center);
  draw.set_valign(VAlign::Middle);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    Rect r = button_rect(i);
    bool focused = button_at_focus() == static_cast<int>(i);
    bool hover = inside(r, mouse_);
    draw.set_colour(focused ? kAccent : hover ? colours::silver : Colour::rgb(220, 220, 226));
    draw.roundrect(r.x1, r.y1, r.x2, r.y2, false, 8);
    draw.set_colour(focused ? colours::white : colours::black);
    draw.text((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, buttons_[i].label);
  }
}

}  // namespace cf
