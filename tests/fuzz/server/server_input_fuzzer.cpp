// Everything a logged-in client may send, fuzzed: the input goes over a real loopback socket
// into the server's own connection, after a valid connection request and a guest login.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/blocking_socket.h"
#include "server/database.h"
#include "server/hub.h"
#include "server/schema.h"
#include "service/wire/frame.h"
#include "service/wire/protocol.h"
#include "service/wire/writer.h"

namespace {

struct Harness {
  Harness() {
    settings.lobby_room = 7;
    settings.min_players = 1;
    settings.countdown_seconds = 0;
    settings.statistics = {{1, "kills", "Kills"}};
    settings.highscore_lists = {{1, "Best", "Best"}};
    settings.achievements = {{1, "first", "First"}};
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    db = std::make_unique<cf::server::Database>(dir / "fuzz.sqlite");
    db->exec("PRAGMA synchronous=OFF");
    cf::server::apply_schema(*db);
    hub = std::make_unique<cf::server::Hub>(io, settings, *db);
    acceptor.open(asio::ip::tcp::v4());
    acceptor.bind({asio::ip::make_address("127.0.0.1"), 0});
    acceptor.listen();
    prologue = cf::wire::encode_connect_request(cf::wire::ConnectRequest{});
    cf::wire::Bytes login;
    cf::wire::Writer w(login);
    w.u8(0);
    w.string("fuzz");
    cf::wire::append_frame(prologue, 2, login);
  }

  ~Harness() {
    hub.reset();
    db.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void run(const std::uint8_t* data, std::size_t size) {
    asio::ip::tcp::socket client(io);
    // libFuzzer's timeout alarm interrupts the blocking calls.
    cf::blocking::connect(client, acceptor.local_endpoint());
    hub->accept(cf::blocking::accept(acceptor));
    cf::blocking::write(client, asio::buffer(prologue));
    asio::error_code ec;
    cf::blocking::write(client, asio::buffer(data, size), ec);
    client.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    // Until the server has read everything and let the connection go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char sink[65536];
    client.non_blocking(true);
    while (hub->connection_count() > 0 && std::chrono::steady_clock::now() < deadline) {
      io.run_for(std::chrono::milliseconds(1));
      while (client.read_some(asio::buffer(sink), ec) > 0) {
      }
    }
    client.close(ec);
  }

  // Of this process alone: other fuzz runs on the machine make their own.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orvane-fuzz-" + std::to_string(::getpid()));
  asio::io_context io;
  cf::server::ServerSettings settings;
  std::unique_ptr<cf::server::Database> db;
  std::unique_ptr<cf::server::Hub> hub;
  asio::ip::tcp::acceptor acceptor{io};
  cf::wire::Bytes prologue;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.run(data, size);
  return 0;
}
