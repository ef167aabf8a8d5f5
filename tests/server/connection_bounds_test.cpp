// What one guest may hold of the service before he has logged in.
#include <gtest/gtest.h>

#include "server_fixture.h"
#include "service/wire/protocol.h"

namespace cf::server::test {
namespace {

using std::chrono::milliseconds;

TEST_F(ServerFixture, AConnectionRequestNotWholeInTimeIsClosedWhileAnHonestClientWaits) {
  settings_.request_deadline = milliseconds(500);
  start();
  const wire::Bytes request = wire::encode_connect_request(wire::ConnectRequest{});
  auto honest = client();
  // Nothing, the first byte, all but the last.
  std::vector<std::unique_ptr<TestClient>> drips;
  for (std::size_t sent : {std::size_t{0}, std::size_t{1}, request.size() - 1}) {
    drips.push_back(std::make_unique<TestClient>(
        server_->port(), TestClient::Opening{"127.0.0.1", request.substr(0, sent)}));
  }
  // A byte every half deadline, for many deadlines over, buys no time: the deadline counts from
  // the connection's start, and the request is never whole.
  TestClient& drip = *drips[1];
  bool cut = false;
  for (std::size_t at = 1; at + 1 < request.size() && !cut; ++at) {
    cut = drip.closed_within(milliseconds(250));
    if (!cut) drip.send_raw(request.substr(at, 1));
  }
  EXPECT_TRUE(cut) << "closed while its bytes still came";
  for (auto& d : drips)
    EXPECT_TRUE(d->closed_within(std::chrono::seconds(10)));
  // The login comes when the player asks for it, long after the request.
  EXPECT_EQ(honest->login_guest("Patient"), 0);
}

}  // namespace
}  // namespace cf::server::test
