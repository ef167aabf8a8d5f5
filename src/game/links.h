#pragma once
// The match's view of the service client and of the chat. Made before the client exists (the
// match's kinds need them at registration) and pointed at it once it does.
#include "game/common/match_link.h"
#include "service/client.h"
#include "ui/windows/chat.h"
#include "ui/windows/service_windows.h"

namespace cf {

class ClientMatchService final : public MatchService {
 public:
  void bind(service::Client& client) { c_ = &client; }
  void self_set(std::string_view name, const Value& value) override {
    c_->self.orv_self_set(std::string(name), value);
  }
  std::string self_name() const override { return c_->self.orv_self_name(); }
  PlayerId self_id() const override { return c_->self.orv_self_playerid(); }
  bool self_is_master() const override { return c_->self.orv_self_ismaster(); }
  Value other_get(PlayerId player, std::string_view name) const override {
    return c_->others.orv_other_get(player, std::string(name));
  }
  int other_count() const override { return c_->others.orv_other_count(); }
  void instance_sync(Instance& inst, SyncKind kind) override {
    c_->instances.orv_instance_sync(inst.handle(), Value(static_cast<int>(kind)));
  }
  double statistic_get(std::string_view name) const override {
    return c_->statistics.orv_statistic_get(std::string(name));
  }
  void statistic_set(std::string_view name, double value) override {
    c_->statistics.orv_statistic_set(std::string(name), Value(value));
  }
  void p2p_send(PlayerId to, int message) override { c_->p2p.orv_p2p_send(message, to); }
  void set_p2p_script(ScriptId script) override {
    c_->callbacks.orv_script_set_p2p(Value(script.value));
  }
  void logout() override { c_->login.orv_logout(); }

 private:
  service::Client* c_ = nullptr;
};

class ClientMatchChat final : public MatchChat {
 public:
  void bind(windows::Chat& chat) { chat_ = &chat; }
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

 private:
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
