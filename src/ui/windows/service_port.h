#pragma once
// What the windows and the chat use of the service client below them: its error channel, its
// scripts, the login and registration, the own player and the chat messages. The game plugs in
// the client (ClientPort); tests plug in a recording one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value.h"

namespace cf::windows {

class ServicePort {
 public:
  virtual ~ServicePort() = default;

  virtual std::int64_t millis() const = 0;
  virtual int frame_rate() const = 0;
  virtual void debug(std::string_view line) = 0;
  // A non-fatal dialog, unless the client hides errors.
  virtual void error(std::string_view text) = 0;
  // A non-fatal dialog whatever the client's setting.
  virtual void error_always(std::string_view text) = 0;
  [[noreturn]] virtual void fatal(std::string_view text) = 0;
  // The settings check: complains when the client settings were not made; callers go on.
  virtual void verify() = 0;

  // Script numbers: -1 none.
  virtual int chat_verify_script() const = 0;
  virtual int chat_draw_script() const = 0;
  virtual bool script_exists(int script) const = 0;
  virtual Value run_script(int script, const std::vector<Value>& args) = 0;

  virtual void login_set_username(std::string name) = 0;
  virtual void login_set_password(std::string password) = 0;
  // A login whose result comes back to the login window.
  virtual void login_execute_for_window() = 0;
  virtual int has_account(const std::string& name) = 0;
  virtual std::string login_error_text(int code) const = 0;
  virtual void register_account(std::string_view name, std::string_view password,
                                std::string_view password_again, std::string_view mail) = 0;
  virtual std::string register_error_text(int code) const = 0;
  virtual bool logged_in() const = 0;
  virtual bool connected() const = 0;

  virtual std::string self_name() const = 0;
  virtual std::int64_t self_player_id() const = 0;
  virtual void send_chat(std::string_view text, std::uint32_t colour) = 0;
  virtual void send_chat_mode(bool team_only) = 0;
};

}  // namespace cf::windows
