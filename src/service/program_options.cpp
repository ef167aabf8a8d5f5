/*
 * Binds the command-line options to the fields of ServiceSettings and, once parsing is done,
 * derives the web address from the host where only the host was given.
 */
#include "service/program_options.h"

#include <CLI/CLI.hpp>

#include "platform/base/base64.h"

namespace cf::service {

std::string web_address_of(std::string_view host) {
  const bool v6 = host.find(':') != std::string_view::npos;
  return "http://" + std::string(v6 ? "[" : "") + std::string(host) + (v6 ? "]" : "") + ":" +
         std::to_string(kDefaultWebPort);
}

void add_service_options(CLI::App& app, ServiceSettings& s) {
  CLI::Option* host =
      app.add_option("--host", s.host, "The game service's host")->capture_default_str();
  app.add_option("--port", s.port, "The game service's port; the default falls back to 110")
      ->capture_default_str();
  CLI::Option* web = app.add_option("--web-address", s.web_address,
                                    "The game service's web pages; with --host alone, that "
                                    "host's on port 25580")
                         ->capture_default_str();
  app.add_option("--game-id", s.game_id, "The game's identifier number")->capture_default_str();
  app.add_option("--client-ident", s.client_ident, "Four numbers that identify this client build")
      ->capture_default_str();
  app.add_option("--login-salt-a", s.login_salt_a, "Salt of the first login digest, as base64")
      ->check(
          [](const std::string& text) {
            // For CLI11 an empty string means the text is accepted; any other string is the error
            // shown.
            return base64_decode(text) ? std::string() : std::string("not base64");
          },
          "BASE64");
  app.add_option("--login-salt-b", s.login_salt_b, "Salt of the second login digest");
  // The pages are where the service is, unless they are named.
  app.parse_complete_callback([host, web, &s] {
    if (host->count() > 0 && web->count() == 0) s.web_address = web_address_of(s.host);
  });
}

}  // namespace cf::service
