// What one guest may hold of the service before he has logged in.
#include <gtest/gtest.h>

#include <thread>

#include "server_fixture.h"
#include "service/wire/protocol.h"

namespace cf::server::test {
namespace {

using std::chrono::milliseconds;

TEST_F(ServerFixture, AConnectionRequestNotWholeInTimeIsClosedWhileAnHonestClientWaits) {
  settings_.request_deadline = milliseconds(200);
  start();
  const wire::Bytes request = wire::encode_connect_request(wire::ConnectRequest{});
  auto honest = client();
  // Nothing, the first byte, all but the last: a byte now and then does not buy time.
  std::vector<std::unique_ptr<TestClient>> drips;
  for (std::size_t sent : {std::size_t{0}, std::size_t{1}, request.size() - 1}) {
    drips.push_back(std::make_unique<TestClient>(
        server_->port(), TestClient::Opening{"127.0.0.1", request.substr(0, sent)}));
  }
  for (int step = 0; step < 8; ++step) {
    std::this_thread::sleep_for(milliseconds(100));
    drips[1]->send_raw(request.substr(1 + static_cast<std::size_t>(step), 1));
  }
  for (auto& d : drips)
    EXPECT_TRUE(d->closed_within(std::chrono::seconds(10)));
  // The login comes when the player asks for it, long after the request.
  EXPECT_EQ(honest->login_guest("Patient"), 0);
}

}  // namespace
}  // namespace cf::server::test
