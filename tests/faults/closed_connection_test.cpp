// The service closing the connection is a lost connection, even for a game that writes
// nothing more; what arrived before the close is still handled first.
#include <gtest/gtest.h>

#include "../service/core/fakes.h"
#include "service/wire/message_ids.h"

namespace cf::service::test {
namespace {

using ClosedByTheService = ClientFixture;

TEST_F(ClosedByTheService, TheLossFollowsWhatArrivedBeforeTheClose) {
  host.add_script(50);
  host.add_script(51);
  start_connected();
  log_in();
  client->callbacks.orv_script_set_connection_lost(50);
  client->callbacks.orv_script_set_kick(51);
  receive(frame(wire::msg::kKicked, [](wire::Writer& w) {
    w.u8(1);
    w.string("closing down");
  }));
  client->orv_network(LinkEvent::closed, {});
  client->orv_step();
  ASSERT_EQ(host.calls_of(51).size(), 1u);
  EXPECT_EQ(host.calls_of(51)[0][0], Value("closing down"));
  EXPECT_EQ(host.calls_of(50).size(), 1u);
  EXPECT_FALSE(client->connection.connected());
  EXPECT_FALSE(client->login.orv_info_isloggedin());
  // Reported once: nothing waits to be written afterwards.
  client->orv_step();
  EXPECT_EQ(host.calls_of(50).size(), 1u);
}

TEST_F(ClosedByTheService, AGameThatSendsNothingLearnsOfTheLossAndCanLogInAgain) {
  host.add_script(50);
  host.add_script(42);
  start_connected();
  log_in();
  client->callbacks.orv_script_set_connection_lost(50);
  client->orv_network(LinkEvent::closed, {});
  client->orv_step();
  EXPECT_EQ(host.calls_of(50).size(), 1u);
  EXPECT_FALSE(client->login.orv_info_isloggedin());
  // The next login opens a fresh connection.
  const std::size_t opens = link.opens.size();
  client->login.orv_login_set_username("cube");
  client->login.orv_login_execute(42);
  EXPECT_EQ(link.opens.size(), opens + 1);
}

}  // namespace
}  // namespace cf::service::test
