// The client inside a headless engine, through its controller instance and the engine's own
// sockets, against a scripted service on loopback.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "null_peers.h"
#include "platform/blocking_socket.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"
#include "service/controller.h"
#include "service/engine_host.h"
#include "service/net_link.h"
#include "service/wire/frame.h"
#include "service/wire/protocol.h"

namespace cf::service {
namespace {

using asio::ip::tcp;

constexpr KindId kController{7};
constexpr RoomId kStartRoom{0};
constexpr RoomId kNextRoom{1};

// The random number in the name keeps runs at the same time out of each other's files. Creating
// "rooms" creates the folder above it in the same call.
std::filesystem::path fresh_folder() {
  std::mt19937_64 names(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() / ("cf-service-" + std::to_string(names()));
  std::filesystem::create_directories(dir / "rooms");
  return dir;
}

// Members are built in the order declared, so root has to stand before assets, which takes it, and
// io before the acceptor and the peer. The engine side waits for SetUp, because the client needs
// the port that the acceptor was given.
struct EngineClient : ::testing::Test {
  std::filesystem::path root = fresh_folder();
  Assets assets{root};
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<EngineHost> host;
  std::unique_ptr<NetLink> link;
  test::NullWindows windows;
  std::unique_ptr<Client> client;

  asio::io_context io;
  // Port 0 lets the system pick a free one, which SetUp reads back for the settings. The acceptor
  // listens from here on, so a connection can be made before a test accepts it.
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  tcp::socket peer{io};

  void SetUp() override {
    for (const auto& [id, name] : {std::pair{kStartRoom, "start"}, std::pair{kNextRoom, "next"}}) {
      assets.add(RoomDef{id, name});
      std::ofstream(root / "rooms" / (std::string(name) + ".json"))
          << R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})";
    }
    KindInfo controller;
    controller.id = kController;
    controller.name = "controller";
    controller.persistent = true;
    controller.visible = true;
    // Runs when an instance is created, not here: client and link are still null at this point and
    // are set further down, so a controller may be created only after SetUp.
    controller.make = [this] {
      return std::make_unique<ServiceController>(*client, *link,
                                                 ControllerStart{true, 1, KindId(1), KindId(2)});
    };
    controller.events = cf::handled_events<ServiceController>();
    catalog.kinds.add(std::move(controller));
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
    host = std::make_unique<EngineHost>(*engine, false);
    link = std::make_unique<NetLink>(*engine);
    ServiceSettings settings;
    settings.port = acceptor.local_endpoint().port();
    client = std::make_unique<Client>(ClientPorts{*host, *link, windows}, settings);
  }
  void TearDown() override {
    client.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // Checks the condition after a frame, so at least one runs. The sleeps give loopback traffic
  // time to arrive; 3000 of them make about 3 seconds at the least before it gives up.
  bool frames_until(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      engine->run_frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The string gets its full size first, because asio::buffer covers just the bytes it already
  // holds. No frame runs during the read, so what is expected must not depend on a later one.
  wire::Bytes read(std::size_t n) {
    wire::Bytes out(n, '\0');
    blocking::read(peer, asio::buffer(out));
    return out;
  }
};

TEST_F(EngineClient, ControllerStartsTheClientConnectsAndLogsOutAtTheEnd) {
  engine->start(kStartRoom);
  engine->create(kController, 0, 0);
  ASSERT_TRUE(frames_until([&] { return client->connection.connecting(); }));
  EXPECT_EQ(engine->room().id, kNextRoom);
  blocking::accept(acceptor, peer);
  // Frames go on until nothing waits to be sent; the read below runs none and could otherwise wait
  // for bytes still queued here.
  ASSERT_TRUE(frames_until([&] { return client->connection.waiting() == 0; }));
  const wire::Bytes start = read(52 + 10);
  // The length is given because the zero in the middle would end a plain literal after one byte.
  EXPECT_EQ(start.substr(0, 3), wire::Bytes("\x32\x00\x01", 3));
  // The second message begins at offset 52, after the first one's 52 bytes; its id is the byte
  // after that, at 53.
  EXPECT_EQ(static_cast<unsigned char>(start[52 + 1]), 65);

  const wire::Bytes hello = "\x02\x01\x04\x64\x07";  // accepted, then a ping of 7
  blocking::write(peer, asio::buffer(hello));
  ASSERT_TRUE(frames_until([&] { return client->login.orv_info_isresponding(); }));
  EXPECT_TRUE(client->connection.connected());
  EXPECT_EQ(client->identity.ping_ms, 21);
  EXPECT_EQ(read(2), "\x02\x64");
  EXPECT_GT(windows.steps, 0);

  // No frame follows, so the two closing bytes have to leave during the game end itself.
  engine->run_game_end();
  EXPECT_EQ(read(2), "\x02\xFF");
}

TEST_F(EngineClient, APeerThatGoesAwayIsAFailedWriteAndTheGameRunsOn) {
  engine->start(kStartRoom);
  engine->create(kController, 0, 0);
  ASSERT_TRUE(frames_until([&] { return client->connection.connecting(); }));
  blocking::accept(acceptor, peer);
  const wire::Bytes accepted = "\x02\x01";
  blocking::write(peer, asio::buffer(accepted));
  ASSERT_TRUE(frames_until([&] { return client->connection.connected(); }));
  peer.close();
  ASSERT_TRUE(frames_until([&] {
    // Sends again after each frame, since the first write to a connection the peer has closed can
    // still succeed; the failure may show only on a later one.
    client->connection.send(100);
    return !client->connection.connected();
  }));
  engine->run_frame();
}

}  // namespace
}  // namespace cf::service
