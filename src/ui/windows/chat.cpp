#include "ui/windows/chat.h"

#include <algorithm>

#include "service/core/whole_number.h"

namespace cf::windows {
namespace {

bool all_numbers(std::initializer_list<const Value*> values) {
  return std::all_of(values.begin(), values.end(), [](const Value* v) { return v->is_number(); });
}

// A flag given as a number or as a text that holds one.
bool flag_of(const Value& v) {
  if (v.is_number()) return v.number() > 0.5;
  return std::strtod(v.text().c_str(), nullptr) > 0.5;
}

}  // namespace

std::string escape_for_drawing(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '#') out += '\\';
    out += c;
  }
  return out;
}

void Chat::orv_chat(const Value& text, const Value& colour) {
  service_.verify();
  if (!text.is_text() || !colour.is_number()) {
    service_.error(
        "orv_chat: Expected the first argument to be a string, and the second one to be a real");
    return;
  }
  if (text.text().empty()) return;
  const int verify = service_.chat_verify_script();
  if (verify != -1 && service_.script_exists(verify)) {
    const Value allowed = service_.run_script(verify, {text});
    if (!allowed.is_number()) {
      service_.error(
          "The script set by orv_script_set_chat_verify returns a string instead of true or "
          "false.");
      return;
    }
    if (allowed.number() <= 0.5) return;
  }
  const auto bgr = service::clamped_whole<std::uint32_t>(colour.number());
  service_.send_chat(text.text(), bgr);
  append({service_.millis(), text.text(), bgr, service_.self_player_id(), service_.self_name()});
}

void Chat::orv_chat_local(const Value& text, const Value& colour) {
  service_.verify();
  if (!text.is_text() || !colour.is_number()) {
    service_.error(
        "server_chat_local: One or more arguments are not of the right type (string, real)");
    return;
  }
  if (text.text().empty()) return;
  const auto bgr = service::clamped_whole<std::uint32_t>(colour.number());
  append({service_.millis(), text.text(), bgr, kChatSenderLocal, ""});
  highlight_ = 1;
}

void Chat::append_received(service::ChatLine line) {
  append(std::move(line));
  highlight_ = 1;
}

const service::ChatLine* Chat::line(int i) const {
  if (i < 0 || i >= static_cast<int>(lines_.size())) return nullptr;
  return &lines_[static_cast<std::size_t>(i)];
}

int Chat::orv_chat_num() const {
  service_.verify();
  return static_cast<int>(lines_.size());
}
std::string Chat::orv_chat_get_text(int i) const {
  service_.verify();
  return line(i) ? line(i)->text : "";
}
double Chat::orv_chat_get_color(int i) const {
  service_.verify();
  return line(i) ? static_cast<double>(line(i)->colour) : 0;
}
double Chat::orv_chat_get_sender(int i) const {
  service_.verify();
  return line(i) ? static_cast<double>(line(i)->sender) : 0;
}
std::string Chat::orv_chat_get_sendername(int i) const {
  service_.verify();
  return line(i) ? line(i)->sender_name : "";
}
double Chat::orv_chat_get_time(int i) const {
  service_.verify();
  return line(i) ? static_cast<double>(line(i)->time_ms) : 0;
}

void Chat::orv_chat_toggle(const Value& show) {
  service_.verify();
  settings_.shown = flag_of(show);
}

void Chat::orv_chat_keys(int open_key, int submit_key, int team_key) {
  service_.verify();
  settings_.toggle_key = open_key;
  settings_.submit_key = submit_key;
  settings_.team_key = team_key;
}

bool Chat::orv_chat_team_only_get() const {
  service_.verify();
  return settings_.team_only;
}

void Chat::orv_chat_team_only_set(const Value& flag) {
  service_.verify();
  settings_.team_only = flag_of(flag);
  service_.send_chat_mode(settings_.team_only);
}

void Chat::orv_chat_bind_pos(const Value& x1, const Value& y1, const Value& x2, const Value& y2) {
  service_.verify();
  if (!all_numbers({&x1, &y1, &x2, &y2})) {
    service_.error(
        "orv_chat_bind_pos: Expected all arguments to be reals, but found one or more strings.");
    return;
  }
  settings_.bind = kChatBindPos;
  settings_.box = Rect{std::min(x1.number(), x2.number()), std::min(y1.number(), y2.number()),
                       std::max(x1.number(), x2.number()), std::max(y1.number(), y2.number())};
}

void Chat::orv_chat_bind_room(const Value& position, const Value& height) {
  service_.verify();
  if (!all_numbers({&position, &height})) {
    service_.error(
        "orv_chat_bind_room: Expected all arguments to be reals, but found one or more strings.");
    return;
  }
  settings_.bind = kChatBindRoom;
  settings_.strip_position = position.number();
  settings_.strip_height = height.number();
}

void Chat::orv_chat_bind_view(const Value& view, const Value& position, const Value& height) {
  service_.verify();
  if (!all_numbers({&view, &position, &height})) {
    service_.error(
        "orv_chat_bind_view: Expected all arguments to be reals, but found one or more strings.");
    return;
  }
  const double v = view.number();
  if (!(v >= 0 && v <= 7)) {
    service_.error("orv_chat_bind_view: There are only 8 views (0-7), but got view " +
                   to_display(v) + " as argument.");
    return;
  }
  settings_.bind = kChatBindView + static_cast<int>(v);
  settings_.strip_position = position.number();
  settings_.strip_height = height.number();
}

void Chat::orv_chat_colors(const Value& text, const Value& background, const Value& alpha) {
  service_.verify();
  if (!all_numbers({&text, &background, &alpha})) {
    service_.error(
        "orv_chat_colors: Expected all arguments to be reals, but found one or more strings.");
    return;
  }
  auto colour = [](double n) {
    return Colour(std::min(service::clamped_whole<std::uint32_t>(n), std::uint32_t{0xFFFFFF}));
  };
  settings_.text_colour = colour(text.number());
  settings_.background = colour(background.number());
  settings_.background_alpha = alpha.number();
}

Rect Chat::box() const {
  const ChatSettings& s = settings_;
  if (s.bind == kChatBindPos) return s.box;
  Rect area;
  if (s.bind == kChatBindRoom) {
    const Vec2 room = screen_.room_size();
    area = Rect{0, 0, room.x, room.y};
  } else {
    area = screen_.view(s.bind - kChatBindView);
  }
  const bool top = s.strip_position == 0;
  return Rect{area.x1, top ? area.y1 : area.y2 - s.strip_height, area.x2,
              top ? area.y1 + s.strip_height : area.y2};
}

}  // namespace cf::windows
