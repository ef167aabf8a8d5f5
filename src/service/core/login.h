#pragma once
// Login (by token, by hashed password, or by name alone as a guest), registration, the
// has-account question and logout. Results reach the caller through the action loop.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/identity.h"
#include "service/core/logout_hooks.h"
#include "service/core/message_table.h"
#include "service/core/notices.h"
#include "service/core/script_queue.h"
#include "service/core/settings.h"
#include "service/core/windows.h"

namespace cf::service {

inline constexpr int kLoginErrorNotConnected = 24;
inline constexpr int kRegisterStatusPending = -2;
inline constexpr int kHasAccountPending = -1;

struct LoginDeps {
  Host& host;
  Errors& errors;
  Connection& connection;
  ActionQueue& actions;
  Callbacks& callbacks;
  Notices& notices;
  ScriptQueue& scripts;
  Windows& windows;
  Identity& identity;
  LogoutHooks& logout_hooks;
  const ServiceSettings& settings;
};

class Login final {
 public:
  explicit Login(LoginDeps deps);
  void register_handlers(MessageTable& messages);

  void orv_login_set_username(std::string name) { username_ = std::move(name); }
  void orv_login_set_password(std::string password) { password_ = std::move(password); }
  void orv_login_set_token(std::string token) { token_ = std::move(token); }
  void orv_login_execute(const Value& result_script);
  // Sends the login now, or connects and queues it while not connected.
  void login_execute();
  int orv_login_errorcode() const;
  std::string orv_login_error_tostring(int code) const;

  void orv_register(std::string_view name, std::string_view password,
                    std::string_view password_again, std::string_view mail,
                    const Value& result_script);
  int orv_register_errorcode() const { return register_status_; }
  std::string orv_register_error_tostring(int code) const;

  int orv_login_player_has_account(const std::string& name);

  void orv_logout();

  bool orv_info_isconnected() const { return deps_.connection.connected(); }
  bool orv_info_isloggedin() const { return logged_in_ && deps_.connection.connected(); }
  bool orv_info_isresponding() const { return deps_.connection.accepted(); }
  int orv_info_ping() const { return deps_.identity.ping_ms; }
  bool logged_in() const { return logged_in_; }

  static bool validate_mail(std::string_view text);
  static bool validate_name(std::string_view text);

 private:
  void on_login_reply(wire::Reader& r);
  void on_has_account_reply(wire::Reader& r);
  void on_register_reply(wire::Reader& r);
  void send_login();
  void run_result(int script, int code, bool builtin_login);

  LoginDeps deps_;
  std::string username_, password_, token_;
  int finish_script_ = -1;
  int register_finish_script_ = -1;
  int login_error_ = 0;
  bool logged_in_ = false;
  int register_status_ = kRegisterStatusPending;
  std::unordered_map<std::string, int> accounts_;
};

}  // namespace cf::service
