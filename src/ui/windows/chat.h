#pragma once
// The chat history and the chat box: own, local and received lines, the box's binding, colours,
// font and keys, and its drawing with the input line that opens from the bottom.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/ids.h"
#include "platform/base/value.h"
#include "service/core/windows.h"
#include "ui/windows/screen.h"
#include "ui/windows/service_port.h"

namespace cf::windows {

inline constexpr std::int64_t kChatSenderServer = 65535;
inline constexpr std::int64_t kChatSenderUnnamed = 65534;
inline constexpr std::int64_t kChatSenderLocal = -77;

// 0 a fixed rectangle, 1 a strip of the room, 2 + v a strip of view v.
inline constexpr int kChatBindPos = 0;
inline constexpr int kChatBindRoom = 1;
inline constexpr int kChatBindView = 2;

struct ChatSettings {
  bool shown = false;
  int bind = kChatBindView;
  double strip_position = 1;  // 0 top, anything else bottom
  double strip_height = 200;
  Rect box{};
  int toggle_key = 13, submit_key = 13, team_key = 17;
  Colour text_colour{0};
  Colour background{0xC0C0C0};
  double background_alpha = 0.6;
  FontId font{-1};
  bool team_only = false;
  bool draw_enabled = true;
  bool bubbles = false;
  std::string team_tag = "[TEAM]";
};

class Chat final {
 public:
  Chat(ServicePort& service, Screen& screen) : service_(service), screen_(screen) {}

  void orv_chat(const Value& text, const Value& colour);
  void orv_chat_local(const Value& text, const Value& colour);
  // A line received from the service, appended by the client's action loop.
  void append_received(service::ChatLine line);

  int orv_chat_num() const;
  std::string orv_chat_get_text(int i) const;
  double orv_chat_get_color(int i) const;
  double orv_chat_get_sender(int i) const;
  std::string orv_chat_get_sendername(int i) const;
  double orv_chat_get_time(int i) const;

  bool orv_chat_istyping() const { return typing_; }
  void orv_chat_toggle(const Value& show);
  void orv_chat_keys(int open_key, int submit_key, int team_key);
  bool orv_chat_team_only_get() const;
  void orv_chat_team_only_set(const Value& flag);
  void orv_chat_bind_pos(const Value& x1, const Value& y1, const Value& x2, const Value& y2);
  void orv_chat_bind_room(const Value& position, const Value& height);
  void orv_chat_bind_view(const Value& view, const Value& position, const Value& height);
  void orv_chat_colors(const Value& text, const Value& background, const Value& alpha);
  void orv_chat_set_font(FontId font) { settings_.font = font; }
  void orv_draw_toggle(const Value& on) { settings_.draw_enabled = on.truthy(); }
  void orv_chat_draw();

  const ChatSettings& settings() const { return settings_; }
  ChatSettings& settings() { return settings_; }
  double open_factor() const { return open_; }
  double highlight() const { return highlight_; }
  bool direct_close() const { return direct_close_; }

 private:
  const service::ChatLine* line(int i) const;
  void append(service::ChatLine line) { lines_.push_back(std::move(line)); }
  Rect box() const;
  void keys();
  void animate();
  double draw_input(const Rect& b, double y);
  void draw_history(const Rect& b, double y);
  void draw_line(double x, double y, const std::string& name, std::int64_t sender,
                 const std::string& text, double width, double scale, Colour colour);

  ServicePort& service_;
  Screen& screen_;
  ChatSettings settings_;
  std::vector<service::ChatLine> lines_;
  bool typing_ = false;
  double open_ = 0;
  double highlight_ = 0;
  bool direct_close_ = false;
};

// The text as the drawing facility must get it to show every character as it is.
std::string escape_for_drawing(std::string_view text);

}  // namespace cf::windows
