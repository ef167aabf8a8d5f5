/*
 * Parses command lines with CLI11 into a fresh ServiceSettings and checks the fields afterwards,
 * both those named and those left to their defaults.
 */
#include "service/program_options.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

namespace cf::service {
namespace {

TEST(ServiceOptions, EverySettingIsAnOptionWithTheBuildsDefault) {
  ServiceSettings s;
  CLI::App app;
  add_service_options(app, s);
  // The false says that the text starts with the first option, not with a program name.
  app.parse(
      "--host play.example --port 4000 --game-id 9 --client-ident 1 2 3 4 --login-salt-b abc "
      "--web-address http://w",
      false);
  EXPECT_EQ(s.host, "play.example");
  EXPECT_EQ(s.port, 4000);
  EXPECT_EQ(s.game_id, 9);
  EXPECT_EQ(s.client_ident, (std::array<double, 4>{1, 2, 3, 4}));
  EXPECT_EQ(s.login_salt_b, "abc");
  EXPECT_EQ(s.web_address, "http://w");
  EXPECT_EQ(s.login_salt_a, ServiceSettings{}.login_salt_a);
}

// The Register button opens the page of the service that the game plays on, unless it is named.
TEST(ServiceOptions, TheWebAddressIsTheHostsUnlessItIsGiven) {
  // A host's --port leaves the page's port at 25580, an IPv6 host gets brackets, and a given
  // address wins whether it stands before or after --host.
  const std::pair<const char*, const char*> cases[] = {
      {"", "http://127.0.0.1:25580"},
      {"--host 192.168.1.20", "http://192.168.1.20:25580"},
      {"--host play.example --port 4000", "http://play.example:25580"},
      {"--host ::1", "http://[::1]:25580"},
      {"--host 192.168.1.20 --web-address https://pages.example", "https://pages.example"},
      {"--web-address https://pages.example --host 192.168.1.20", "https://pages.example"},
  };
  for (const auto& [args, address] : cases) {
    ServiceSettings s;
    CLI::App app;
    add_service_options(app, s);
    app.parse(args, false);
    EXPECT_EQ(s.web_address, address) << args;
  }
}

TEST(ServiceOptions, SaltAMustBeBase64) {
  ServiceSettings s;
  CLI::App app;
  add_service_options(app, s);
  // "-" and "!" are outside the standard base64 alphabet, and the parse itself throws, before any
  // login could use the value.
  EXPECT_THROW(app.parse("--login-salt-a not-base64!", false), CLI::ValidationError);
}

}  // namespace
}  // namespace cf::service
