#pragma once
// The match's view of the chat and the client's view of its windows. Made before the client
// and the windows exist and pointed at them once they do.
#include "game/common/match_link.h"
#include "game/match/client_link.h"
#include "service/client.h"
#include "ui/windows/chat.h"
#include "ui/windows/service_windows.h"

namespace cf {

class ClientMatchChat final : public MatchChat {
 public:
  void bind(windows::ServiceWindows& windows) {
    windows_ = &windows;
    chat_ = &windows.chat();
  }
  void chat(std::string_view text, Colour colour) override {
    chat_->orv_chat(Value(text), Value(static_cast<double>(colour.bgr)));
  }
  void chat_toggle(bool shown) override { chat_->orv_chat_toggle(Value(shown ? 1 : 0)); }
  void chat_set_font(FontId font) override { chat_->orv_chat_set_font(font); }
  void chat_colors(Colour text, Colour back, double back_alpha) override {
    chat_->orv_chat_colors(Value(static_cast<double>(text.bgr)),
                           Value(static_cast<double>(back.bgr)), Value(back_alpha));
  }
  void chat_bind_pos(double x1, double y1, double x2, double y2) override {
    chat_->orv_chat_bind_pos(Value(x1), Value(y1), Value(x2), Value(y2));
  }
  void show_message(std::string_view text) override { windows_->show_message(text); }
  void show_set_position(double x1, double y1, double x2, double y2) override {
    windows_->set_area(x1, y1, x2, y2);
  }

 private:
  windows::ServiceWindows* windows_ = nullptr;
  windows::Chat* chat_ = nullptr;
};

// The client is made before its windows, which need the client; it reaches them through this.
class WindowsRelay final : public service::Windows {
 public:
  void bind(windows::ServiceWindows& w) { w_ = &w; }
  void start_layout_engine() override { w_->start_layout_engine(); }
  void set_area(double x1, double y1, double x2, double y2) override {
    w_->set_area(x1, y1, x2, y2);
  }
  void step() override { w_->step(); }
  void draw() override { w_->draw(); }
  void show_message(std::string_view text) override { w_->show_message(text); }
  void login_result(int code) override { w_->login_result(code); }
  void register_result(int status) override { w_->register_result(status); }
  void append_chat(service::ChatLine line) override { w_->append_chat(std::move(line)); }

 private:
  windows::ServiceWindows* w_ = nullptr;
};

}  // namespace cf
