// What one guest may hold of the service before he has logged in.
#include <gtest/gtest.h>

#include "server_fixture.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
using std::chrono::milliseconds;

// Still served: a round trip comes back.
bool connected(TestClient& c) {
  return c.has_account("Nobody") == 0;
}

// A frame of this length (its id byte counted) of a message the service ignores.
wire::Bytes ignored_frame(std::size_t length) {
  wire::Bytes frame;
  wire::append_frame(frame, msg::kGameVersion, wire::Bytes(length - 1, 'x'));
  return frame;
}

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

TEST_F(ServerFixture, BeforeALoginAFrameHoldsNoMoreThanTheLoginMessagesNeed) {
  start();
  enum class Login { never, guest, guest_then_out };
  struct Case {
    const char* what;
    Login login;
    wire::Bytes sent;
    bool closed;
  };
  wire::Bytes registration;
  {
    // The longest the game can type: 256 characters of four bytes each, in every text.
    wire::Bytes p;
    wire::Writer w(p);
    for (int i = 0; i < 4; ++i)
      w.string(std::string(1024, 'r'));
    wire::append_frame(registration, msg::kRegister, p);
  }
  // A frame of 1 MiB announced, and most of it sent, never ended.
  const wire::Bytes half = ignored_frame(std::size_t{1} << 20).substr(0, 900000);
  const Case cases[] = {
      {"the longest registration", Login::never, registration, false},
      {"16 KiB before a login", Login::never, ignored_frame(16384), false},
      {"a byte past 16 KiB before a login", Login::never, ignored_frame(16385), true},
      {"most of 1 MiB before a login", Login::never, half, true},
      {"100 kB logged in", Login::guest, ignored_frame(100000), false},
      {"a byte past 16 KiB after a logout", Login::guest_then_out, ignored_frame(16385), true},
  };
  for (const Case& k : cases) {
    auto c = client();
    if (k.login != Login::never) {
      ASSERT_EQ(c->login_guest("Bounded"), 0) << k.what;
    }
    if (k.login == Login::guest_then_out) c->send(msg::kLogout, {});
    c->send_raw(k.sent);
    if (k.closed) {
      EXPECT_TRUE(c->closed_within(TestClient::kArrives)) << k.what;
    } else {
      EXPECT_TRUE(connected(*c)) << k.what;
    }
  }
}

}  // namespace
}  // namespace cf::server::test
