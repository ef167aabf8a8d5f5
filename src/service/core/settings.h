#pragma once
// The client's settings: where the service is and who the client is. Each is an option of the
// program; the defaults are the build's.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "service/wire/protocol.h"

namespace cf::service {

// The port of a standalone service's web pages, and the registration page's path on it.
inline constexpr std::uint16_t kDefaultWebPort = 25580;
inline constexpr std::string_view kRegistrationPath = "/en/register/";

struct ServiceSettings {
  std::string host = "127.0.0.1";
  std::uint16_t port = wire::kDefaultPort;  // only the default port falls back to port 110
  // Given --host alone, the pages of a standalone service on that host.
  std::string web_address = "http://127.0.0.1:25580";
  double game_id = wire::kDefaultGameId;
  std::array<double, 4> client_ident = wire::kDefaultClientIdent;
  std::string login_salt_a{wire::kDefaultLoginSaltA};  // base64
  std::string login_salt_b{wire::kDefaultLoginSaltB};
};

}  // namespace cf::service
