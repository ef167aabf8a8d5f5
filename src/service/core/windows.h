#pragma once
// What the client needs of its windows and chat: the window engine's start, the per-frame
// window step and draw hook, the message toast, the built-in login and registration windows'
// result handlers and the chat history. The windows implement it above the client.
#include <cstdint>
#include <string>
#include <string_view>

namespace cf::service {

struct ChatLine {
  std::int64_t time_ms = 0;
  std::string text;
  std::uint32_t colour = 0;  // BGR
  std::int64_t sender = 0;
  std::string sender_name;
};

class Windows {
 public:
  virtual ~Windows() = default;
  // Builds the window engine's state; the first thing the client's start-up does.
  virtual void start_layout_engine() = 0;
  virtual void set_area(double x1, double y1, double x2, double y2) = 0;
  // Runs every frame, also before the settings are made.
  virtual void step() = 0;
  virtual void draw() = 0;
  virtual void show_message(std::string_view text) = 0;
  virtual void login_result(int code) = 0;
  virtual void register_result(int status) = 0;
  // A received line joins the history and becomes the highlighted newest line.
  virtual void append_chat(ChatLine line) = 0;
};

}  // namespace cf::service
