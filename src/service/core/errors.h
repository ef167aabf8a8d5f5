#pragma once
// The error channel and the call guards: non-fatal dialogs (silent while errors are hidden),
// the settings check (always shown), and the connection and login requirements, which end the
// game while errors are shown.
#include <string>
#include <string_view>

#include "service/core/host.h"

namespace cf::service {

class Errors final {
 public:
  explicit Errors(Host& host) : host_(host), debugging_(host.debug_mode()) {}

  // A non-fatal dialog, unless errors are hidden.
  void error(std::string_view text);
  // Complains when the settings have not been made; the caller goes on either way.
  void verify();
  // 1 when connected; otherwise 0, after the fatal dialog when errors are shown.
  bool require_connection(bool connected);
  bool require_login(bool logged_in);
  [[noreturn]] void fatal(std::string_view text);
  void debug(std::string_view line) { host_.debug(line); }

  void orv_debug_hide_errors() { shown_ = false; }
  void orv_debug_enable() { debugging_ = true; }
  bool shown() const { return shown_; }
  bool debugging() const { return debugging_; }

  void mark_settings_done() { settings_done_ = true; }
  bool settings_done() const { return settings_done_; }

 private:
  Host& host_;
  bool shown_ = true;
  bool debugging_;
  bool settings_done_ = false;
};

// The client protocol version as the texts show it: "2.13".
std::string version_text();

}  // namespace cf::service
