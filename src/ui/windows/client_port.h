#pragma once
// The windows' view of the service client: its errors, scripts, login, registration, own player
// and chat messages.
#include "service/client.h"
#include "ui/windows/service_port.h"

namespace cf::windows {

class ClientPort final : public ServicePort {
 public:
  ClientPort(service::Client& client, service::Host& host) : client_(client), host_(host) {}

  std::int64_t millis() const override { return host_.millis(); }
  int frame_rate() const override { return host_.frame_rate(); }
  void debug(std::string_view line) override { client_.errors.debug(line); }
  void error(std::string_view text) override { client_.errors.error(text); }
  void error_always(std::string_view text) override { host_.error_dialog(text); }
  [[noreturn]] void fatal(std::string_view text) override { client_.errors.fatal(text); }
  void verify() override { client_.errors.verify(); }

  int chat_verify_script() const override {
    return client_.callbacks.get(service::Callback::chat_verify);
  }
  int chat_draw_script() const override {
    return client_.callbacks.get(service::Callback::draw_chat);
  }
  bool script_exists(int script) const override { return client_.callbacks.names_script(script); }
  Value run_script(int script, const std::vector<Value>& args) override {
    return client_.callbacks.run_script(script, args);
  }

  void login_set_username(std::string name) override {
    client_.login.orv_login_set_username(std::move(name));
  }
  void login_set_password(std::string password) override {
    client_.login.orv_login_set_password(std::move(password));
  }
  void login_execute_for_window() override {
    client_.login.orv_login_execute(Value(service::kBuiltinWindowCallback));
  }
  int has_account(const std::string& name) override {
    return client_.login.orv_login_player_has_account(name);
  }
  void note_account(const std::string& name) override { client_.login.note_account(name); }
  std::string login_error_text(int code) const override {
    return client_.login.orv_login_error_tostring(code);
  }
  void register_account(std::string_view name, std::string_view password,
                        std::string_view password_again, std::string_view mail) override {
    client_.login.orv_register(name, password, password_again, mail,
                               Value(service::kBuiltinWindowCallback));
  }
  std::string register_error_text(int code) const override {
    return client_.login.orv_register_error_tostring(code);
  }
  bool logged_in() const override { return client_.login.orv_info_isloggedin(); }
  bool connected() const override { return client_.login.orv_info_isconnected(); }

  std::string self_name() const override { return client_.identity.name; }
  std::int64_t self_player_id() const override {
    return static_cast<std::int64_t>(client_.identity.player_id.value);
  }
  void send_chat(std::string_view text, std::uint32_t colour) override;
  void send_chat_mode(bool team_only) override;

 private:
  service::Client& client_;
  service::Host& host_;
};

}  // namespace cf::windows
