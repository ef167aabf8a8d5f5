#include "service/core/errors.h"

#include <cstdio>

#include "platform/dialogs.h"
#include "service/wire/protocol.h"

namespace cf::service {

std::string version_text() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", wire::kProtocolVersion);
  return buf;
}

void Errors::error(std::string_view text) {
  if (shown_) host_.error_dialog(text);
}

void Errors::verify() {
  if (!settings_done_)
    host_.error_dialog("orv_settings wasn't called before calling an other script!");
}

void Errors::fatal(std::string_view text) {
  host_.fatal_dialog(text);
  // A host that returns from the fatal dialog still ends the game.
  throw FatalGameError(std::string(text));
}

bool Errors::require_connection(bool connected) {
  verify();
  if (!connected && shown_) {
    fatal("Orvane Server - Update " + version_text() +
          ": The script called requires the game to be connected to the server. Please verify "
          "you haven't been kicked by the server, and you aren't executing any scripts that "
          "should not be executed!");
  }
  return connected;
}

bool Errors::require_login(bool logged_in) {
  verify();
  if (!logged_in && shown_) {
    fatal("Orvane Server - Update " + version_text() +
          ": The script called requires you to be logged in. Please verify you haven't been "
          "kicked by the server, and you aren't executing any scripts that should not be "
          "executed!");
  }
  return logged_in;
}

}  // namespace cf::service
