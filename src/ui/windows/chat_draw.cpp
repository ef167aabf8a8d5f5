// The chat box's frame: its keys, its animation and its drawing, all in the draw pass.
#include <algorithm>

#include "ui/windows/chat.h"

namespace cf::windows {
namespace {

// What a line can show in a box of the greatest size; the rest of a longer text is never seen,
// so it is never measured either.
constexpr std::size_t kShownBytes = 4096;

std::string shown_part(std::string_view text) {
  if (text.size() <= kShownBytes) return std::string(text);
  std::size_t cut = kShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return std::string(text.substr(0, cut));
}

}  // namespace

void Chat::keys() {
  std::string& typed = screen_.typed_text();
  if (typing_ && screen_.key_pressed(settings_.submit_key)) {
    if (!typed.empty()) {
      const std::string text = typed;
      orv_chat(Value(text), Value(static_cast<double>(settings_.text_colour.bgr)));
      direct_close_ = true;
      highlight_ = 1;
    }
    typed.clear();
    typing_ = false;
  } else if (screen_.key_pressed(settings_.toggle_key)) {
    typed.clear();
    typing_ = !typing_;
    direct_close_ = false;
  } else if (typing_ && screen_.key_pressed(settings_.team_key)) {
    orv_chat_team_only_set(Value(settings_.team_only ? 0.0 : 1.0));
  }
}

void Chat::animate() {
  const double rate = std::max(1, service_.frame_rate());
  open_ = typing_ ? std::min(1.0, open_ + 5 / rate) : std::max(0.0, open_ - 5 / rate);
  highlight_ = std::max(0.0, highlight_ - 3 / rate);
}

void Chat::draw_line(double x, double y, const std::string& name, std::int64_t sender,
                     const std::string& text, double width, double scale, Colour colour) {
  const int script = service_.chat_draw_script();
  if (script != -1 && service_.script_exists(script)) {
    service_.run_script(script, {x, y, name, static_cast<double>(sender), text, width, scale,
                                 static_cast<double>(colour.bgr)});
    return;
  }
  const std::string prefix = name.empty() ? "" : escape_for_drawing(name) + ": ";
  screen_.text(x, y, prefix + text, width, scale);
}

double Chat::draw_input(const Rect& b, double y) {
  const double width = b.x2 - b.x1 - 10;
  const std::string name = service_.self_name();
  const std::string tag = settings_.team_only ? " " + settings_.team_tag : "";
  const std::string typed = shown_part(screen_.typed_text());
  const bool bar_on = service_.millis() % 1200 < 600;
  // Measured with the bar so that its blinking never moves the line.
  const std::string measured =
      escape_for_drawing(name + tag) + ": " + escape_for_drawing(typed) + "|";
  y -= screen_.text_height(measured, width) * open_;
  const int script = service_.chat_draw_script();
  if (script != -1 && service_.script_exists(script)) {
    service_.run_script(script,
                        {b.x1 + 5, y, name + tag, static_cast<double>(service_.self_player_id()),
                         typed + (bar_on ? "|" : ""), width, open_,
                         static_cast<double>(settings_.text_colour.bgr)});
  } else {
    screen_.text(
        b.x1 + 5, y,
        escape_for_drawing(name + tag) + ": " + escape_for_drawing(typed) + (bar_on ? "|" : ""),
        width, open_);
  }
  screen_.set_alpha(settings_.background_alpha / (open_ + 1));
  screen_.set_colour(settings_.background);
  screen_.rectangle(b.x1, b.y2, b.x2, y, false);
  return y;
}

void Chat::draw_history(const Rect& b, double y) {
  const double width = b.x2 - b.x1;
  const double history_alpha = 1 / (1 + open_);
  screen_.set_alpha(history_alpha);
  for (int i = static_cast<int>(lines_.size()) - 1; i >= 0 && y > b.y1; --i) {
    const service::ChatLine& l = lines_[static_cast<std::size_t>(i)];
    const Colour colour(l.colour & 0xFFFFFFu);
    screen_.set_colour(colour);
    const std::string prefix =
        l.sender_name.empty() ? "" : escape_for_drawing(l.sender_name) + ": ";
    const std::string text = escape_for_drawing(shown_part(l.text));
    y -= screen_.text_height(prefix + text, width);
    double scale = 1;
    if (y < b.y1 + 5) {
      const double own = screen_.text_height(text, width);
      scale = own > 0 ? 1 - (b.y1 - y) / own : 0;
      y += screen_.text_height(text + "xXgYg", width) * (1 - scale);
    }
    draw_line(b.x1 + 5, std::max(y, b.y1), l.sender_name, l.sender, text, width, scale, colour);
    if (i == static_cast<int>(lines_.size()) - 1 && highlight_ > 0) {
      screen_.set_alpha(settings_.background_alpha / 2 * highlight_);
      screen_.set_colour(Colour(0xFFFFFF));
      screen_.rectangle(b.x1, b.y2, b.x2, y, false);
      screen_.set_alpha(history_alpha);
    }
  }
}

void Chat::orv_chat_draw() {
  service_.verify();
  if (!settings_.shown) return;
  const Rect b = box();
  screen_.set_colour(settings_.background);
  screen_.set_alpha(settings_.background_alpha);
  screen_.set_font(settings_.font);
  keys();
  animate();
  screen_.rectangle(b.x1, b.y1, b.x2, b.y2, false);
  screen_.rectangle(b.x1, b.y1, b.x2, b.y2, true);
  screen_.set_alpha(1);
  screen_.set_colour(settings_.text_colour);
  double y = b.y2;
  if (open_ > 0 && !direct_close_) {
    y = draw_input(b, y);
  } else if (open_ <= 0) {
    direct_close_ = false;
  }
  draw_history(b, y);
}

}  // namespace cf::windows
