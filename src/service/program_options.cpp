#include "service/program_options.h"

#include <CLI/CLI.hpp>

#include "platform/base/base64.h"

namespace cf::service {

void add_service_options(CLI::App& app, ServiceSettings& s) {
  app.add_option("--host", s.host, "The game service's host")->capture_default_str();
  app.add_option("--port", s.port, "The game service's port; the default falls back to 110")
      ->capture_default_str();
  app.add_option("--web-address", s.web_address, "The game service's web address")
      ->capture_default_str();
  app.add_option("--game-id", s.game_id, "The game's identifier number")->capture_default_str();
  app.add_option("--client-ident", s.client_ident, "Four numbers that identify this client build")
      ->capture_default_str();
  app.add_option("--login-salt-a", s.login_salt_a, "Salt of the first login digest, as base64")
      ->check(
          [](const std::string& text) {
            return base64_decode(text) ? std::string() : std::string("not base64");
          },
          "BASE64");
  app.add_option("--login-salt-b", s.login_salt_b, "Salt of the second login digest");
}

}  // namespace cf::service
