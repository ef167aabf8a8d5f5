// The game's own service client against the server over loopback: the same salts, digests and
// codes on both sides, as a player's game would meet them.
#include <asio.hpp>
#include <thread>

#include "../service/core/fakes.h"
#include "platform/base/base64.h"
#include "platform/blocking_socket.h"
#include "server_fixture.h"
#include "service/client.h"
#include "service/wire/protocol.h"

namespace cf::server::test {
namespace {

using service::LinkEvent;

// The client's link over an asio socket that the test polls between frames.
class SocketLink final : public service::Link {
 public:
  void open(std::string_view host, std::uint16_t port, int) override {
    socket_ = std::make_unique<asio::ip::tcp::socket>(io_);
    asio::error_code ec;
    blocking::connect(*socket_, {asio::ip::make_address(std::string(host)), port}, ec);
    events_.emplace_back(ec ? LinkEvent::failed : LinkEvent::connected, "");
    if (!ec) socket_->non_blocking(true);
  }
  std::optional<std::size_t> write(wire::BytesView bytes) override {
    asio::error_code ec;
    const std::size_t n =
        socket_ ? socket_->write_some(asio::buffer(bytes.data(), bytes.size()), ec) : 0;
    if (!socket_ || (ec && ec != asio::error::would_block)) return std::nullopt;
    return n;
  }
  void close() override { socket_.reset(); }
  // What arrived since the last call, as the engine would report it.
  std::vector<std::pair<LinkEvent, wire::Bytes>> poll() {
    if (socket_) {
      char buf[16384];
      asio::error_code ec;
      const std::size_t n = socket_->read_some(asio::buffer(buf), ec);
      if (!ec) events_.emplace_back(LinkEvent::data, wire::Bytes(buf, n));
    }
    return std::exchange(events_, {});
  }

 private:
  asio::io_context io_;
  std::unique_ptr<asio::ip::tcp::socket> socket_;
  std::vector<std::pair<LinkEvent, wire::Bytes>> events_;
};

struct Game {
  explicit Game(std::uint16_t port) {
    settings.port = port;
    client = std::make_unique<service::Client>(service::ClientPorts{host, link, windows}, settings);
    host.add_script(42);
    host.add_script(43);
    host.persistent.insert(100);  // the controller object is persistent, as in the game
    client->orv_init(KindId(100));
    client->orv_settings(1, 1, KindId(1), KindId(2));
  }
  bool run_until(const std::function<bool()>& done) {
    for (int frame = 0; frame < 3000; ++frame) {
      for (auto& [event, data] : link.poll())
        client->orv_network(event, data);
      client->orv_step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // The code the login result script was run with.
  int login(const std::string& name, const std::string& password) {
    client->login.orv_login_set_username(name);
    if (!password.empty()) client->login.orv_login_set_password(password);
    const std::size_t before = host.calls_of(42).size();
    client->login.orv_login_execute(42);
    if (!run_until([&] { return host.calls_of(42).size() > before; })) return -1;
    return static_cast<int>(host.calls_of(42).back()[0].number());
  }

  service::test::FakeHost host;
  service::test::FakeWindows windows;
  SocketLink link;
  service::ServiceSettings settings;
  std::unique_ptr<service::Client> client;
};

struct RealClients : ServerFixture {
  void SetUp() override {
    ServerFixture::SetUp();
    // Both sides with the defaults they ship with.
    settings_.login_salt_a = *base64_decode(wire::kDefaultLoginSaltA);
    start();
  }
};

TEST_F(RealClients, RegisterAskAndLogInAsThePlayersGameDoes) {
  Game game(server_->port());
  auto& login = game.client->login;
  login.orv_register("Cubey", "hunter22", "hunter22", "cubey@example.org", 43);
  ASSERT_TRUE(game.run_until([&] { return login.orv_register_errorcode() != -2; }));
  EXPECT_EQ(login.orv_register_errorcode(), 1);

  ASSERT_TRUE(game.run_until([&] { return login.orv_login_player_has_account("Cubey") != -1; }));
  EXPECT_GT(login.orv_login_player_has_account("Cubey"), 0);
  ASSERT_TRUE(game.run_until([&] { return login.orv_login_player_has_account("Nobody") != -1; }));
  EXPECT_EQ(login.orv_login_player_has_account("Nobody"), 0);

  EXPECT_EQ(game.login("Cubey", "wrong-one"), 3);
  EXPECT_EQ(game.login("Cubey", "hunter22"), 0);
  EXPECT_TRUE(login.orv_info_isloggedin());
  EXPECT_EQ(game.client->identity.player_id.value, login.orv_login_player_has_account("Cubey"));

  // A second game with the same account, then the restart after a death: the first game's
  // connection goes, and the account logs straight back in.
  Game second(server_->port());
  EXPECT_EQ(second.login("Cubey", "hunter22"), 6);
  game.client.reset();
  game.link.close();
  EXPECT_EQ(second.login("Cubey", "hunter22"), 0);
}

TEST_F(RealClients, GuestsLogInUnderAFreeName) {
  Game a(server_->port());
  Game b(server_->port());
  EXPECT_EQ(a.login("Roamer", ""), 0);
  EXPECT_TRUE(a.client->identity.guest);
  EXPECT_EQ(b.login("roamer", ""), 5);
}

}  // namespace
}  // namespace cf::server::test
