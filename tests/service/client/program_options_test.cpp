#include "service/program_options.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

namespace cf::service {
namespace {

TEST(ServiceOptions, EverySettingIsAnOptionWithTheBuildsDefault) {
  ServiceSettings s;
  CLI::App app;
  add_service_options(app, s);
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

TEST(ServiceOptions, SaltAMustBeBase64) {
  ServiceSettings s;
  CLI::App app;
  add_service_options(app, s);
  EXPECT_THROW(app.parse("--login-salt-a not-base64!", false), CLI::ValidationError);
}

}  // namespace
}  // namespace cf::service
