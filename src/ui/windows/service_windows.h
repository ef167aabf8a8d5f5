#pragma once
// The service client's windows and chat: the nine built-in windows over one window engine, the
// per-step driver, the controller that reacts to the windows' events, the draw hook and the
// chat. One object, owned by the game, holds all of their state.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "service/core/windows.h"
#include "ui/layout/canvas.h"
#include "ui/layout/window_engine.h"
#include "ui/windows/chat.h"
#include "ui/windows/list_source.h"
#include "ui/windows/screen.h"
#include "ui/windows/service_port.h"
#include "ui/windows/update_operations.h"
#include "ui/windows/window_kind.h"

namespace cf::windows {

// The user events that the opener of the login window gets once the window has closed.
inline constexpr int kLoginWindowCancelled = 14;
inline constexpr int kLoginWindowDone = 15;

// The instance that opened the login window.
struct LoginOpener {
  std::function<bool()> exists;
  std::function<void(int user_event)> notify;
};

// A chat bubble over another player's instance.
struct ChatBubble {
  double x = 0, y = 0;
  std::string text;
  std::int64_t time_ms = 0;
};

struct WindowsPorts {
  ServicePort& service;
  Screen& screen;
  layout::Canvas& canvas;
  ListSource& lists;
  UpdateOperations& updates;
  std::string web_host = "orvane.net";
};

class ServiceWindows final : public service::Windows {
 public:
  explicit ServiceWindows(WindowsPorts ports);

  // --- what the client calls ---
  void start_layout_engine() override;
  void set_area(double x1, double y1, double x2, double y2) override;
  void step() override;
  void draw() override;
  // Whether an open window draws something at that point of the room (its veil included), as
  // last laid out and drawn: a press there is the windows' alone.
  bool covers(Vec2 point);
  void show_message(std::string_view text) override;
  void login_result(int code) override;
  void register_result(int status) override;
  void append_chat(service::ChatLine line) override { chat_.append_received(std::move(line)); }

  // --- the framework ---
  void orv_show_replace(int kind, std::string_view document);
  bool orv_show_isopen(int kind) const;
  void orv_show_set_fonts(FontId title, FontId text, FontId small);
  void orv_show_set_constant(const std::string& name, Value value);
  void orv_show_login(LoginOpener opener);
  void orv_show_set_allowguest(const Value& allow);
  void orv_show_register();
  void orv_show_keyboard();
  void orv_show_toggle_keyboard(double on) { keyboard_when_textbox_ = on != 0; }
  void orv_show_highscore(int list);
  void orv_show_achievements();
  void orv_show_statistics();
  void orv_show_friends();
  void orv_show_update();
  void set_bubble_source(std::function<std::vector<ChatBubble>()> source) {
    bubbles_ = std::move(source);
  }

  // --- the controller and the forms' handlers ---
  void handle_event(layout::ElementId e, const std::string& event);
  void submit_login();
  void submit_register();

  Chat& chat() { return chat_; }
  layout::WindowEngine& engine() { return *engine_; }
  layout::ElementId root(WindowKind k) const { return roots_[index_of(k)]; }
  bool open(WindowKind k) const { return open_[index_of(k)]; }
  bool logging_in() const { return logging_in_; }
  bool registering() const { return registering_; }
  bool register_from_login() const { return register_from_login_; }
  bool keyboard_shift() const { return keyboard_shift_; }
  const std::string& pending_name() const { return pending_name_; }
  int toast_wait() const { return toast_wait_; }
  std::size_t toast_queue() const { return toast_queue_.size(); }
  std::uint64_t timer() const { return timer_; }

 private:
  // The window area in the room, -1 read as the room's width or height.
  Rect window_area() const;
  layout::ElementId find(WindowKind k, std::string_view name) const;
  void ensure_loaded(WindowKind k);
  void mark_open(WindowKind k) { open_[index_of(k)] = true; }
  void perform(WindowKind k, int state_slot);
  void close(WindowKind k);
  void tick(WindowKind k, Rect area);
  void set_text(layout::ElementId e, const std::string& text);
  void select(layout::ElementId e);
  void draw_bubbles();
  // per-window work of the driver
  void update_progress_step();
  void toast_countdown();
  void toast_next();
  void toast_show_now(const std::string& text);
  void has_account_check();
  void fail_requests_of_lost_connection();
  void login_error(const std::string& text, bool select_password);
  void window_closed(layout::ElementId root);
  void mouse_press(layout::ElementId e, const std::string& name);
  void keyboard_press(layout::ElementId e, const std::string& name);
  void show_list(WindowKind k, const char* container, const char* missing, const std::string& rows);

  ServicePort& service_;
  Screen& screen_;
  layout::Canvas& canvas_;
  ListSource& lists_;
  UpdateOperations& updates_;
  std::string web_host_;
  std::unique_ptr<layout::WindowEngine> engine_;
  Chat chat_;
  std::function<std::vector<ChatBubble>()> bubbles_;

  std::array<layout::ElementId, kWindowKinds> roots_{};
  std::array<bool, kWindowKinds> open_{};
  double area_x1_ = 0, area_y1_ = 0, area_x2_ = -1, area_y2_ = -1;
  std::uint64_t timer_ = 0;
  bool was_connected_ = false;

  LoginOpener opener_;
  bool logging_in_ = false;
  std::string pending_name_;
  bool allow_guest_ = true;

  bool register_from_login_ = false;
  bool registering_ = false;
  std::string register_name_, register_password_;

  int toast_wait_ = 0;
  std::deque<std::string> toast_queue_;

  bool keyboard_shift_ = false;
  bool keyboard_when_textbox_ = false;
};

}  // namespace cf::windows
