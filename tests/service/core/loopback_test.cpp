// The client against a scripted peer over a real loopback TCP connection.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <thread>

#include "fakes.h"
#include "platform/blocking_socket.h"
#include "service/wire/frame.h"
#include "service/wire/protocol.h"
#include "service/wire/reader.h"
#include "service/wire/sha512.h"

namespace cf::service::test {
namespace {

using asio::ip::tcp;

// A Link over an asio socket on the test's own I/O context.
class AsioLink final : public Link {
 public:
  // The context is held by reference and has to outlive the link, since pending operations live in
  // it.
  explicit AsioLink(asio::io_context& io) : io_(io) {}

  void open(std::string_view host, std::uint16_t port, int) override {
    // Ends any earlier connection first, so its late completions can't be taken for those of the
    // new one.
    close();
    socket_ = std::make_unique<tcp::socket>(io_);
    // The connect and read handlers carry this number. A completion that arrives after a later
    // open() or close() finds generation_ changed and returns without queuing an event.
    const unsigned generation = ++generation_;
    asio::error_code ec;
    // Takes a numeric address and looks up no names. Other text queues a failed event at once,
    // without going through the I/O context.
    const auto address = asio::ip::make_address(std::string(host), ec);
    if (ec) {
      events.emplace_back(LinkEvent::failed, "");
      return;
    }
    socket_->async_connect(tcp::endpoint(address, port), [this, generation](asio::error_code e) {
      if (generation != generation_) return;
      events.emplace_back(e ? LinkEvent::failed : LinkEvent::connected, "");
      if (!e) read(generation);
    });
  }
  // Gives the number of bytes the socket took, which may be fewer than offered. 0 means it is full
  // for now, and nullopt means there is no open socket or the write failed.
  std::optional<std::size_t> write(wire::BytesView bytes) override {
    if (!socket_ || !socket_->is_open()) return std::nullopt;
    // Without this, write_some on a full socket would wait and stall the thread that also plays
    // the peer.
    socket_->non_blocking(true);
    asio::error_code ec;
    const std::size_t n = socket_->write_some(asio::buffer(bytes.data(), bytes.size()), ec);
    if (ec == asio::error::would_block) return 0;
    if (ec) return std::nullopt;
    return n;
  }
  void close() override {
    if (!socket_) return;
    asio::error_code ec;
    socket_->close(ec);
    // Closing makes the pending read or connect complete with an error on a later poll. The new
    // number keeps that from being reported as a lost connection.
    ++generation_;
  }

  // The handlers only queue events here. The owner takes them out and passes them on, so the
  // client is never entered from inside io.poll().
  std::vector<std::pair<LinkEvent, wire::Bytes>> events;

 private:
  void read(unsigned generation) {
    socket_->async_read_some(asio::buffer(buffer_),
                             [this, generation](asio::error_code e, std::size_t n) {
                               if (generation != generation_) return;
                               if (e) {
                                 // End of stream and any other read error both end up here, and no
                                 // further read is started.
                                 events.emplace_back(LinkEvent::closed, "");
                                 return;
                               }
                               // Copies the bytes out before the next read reuses buffer_. One
                               // read is pending at a time, so a single buffer is enough.
                               events.emplace_back(LinkEvent::data, wire::Bytes(buffer_.data(), n));
                               read(generation);
                             });
  }

  asio::io_context& io_;
  std::unique_ptr<tcp::socket> socket_;
  unsigned generation_ = 0;
  std::array<char, 4096> buffer_{};
};

// The service's side: accepts one connection and reads whole frames.
struct ScriptedPeer {
  asio::io_context io;
  // Port 0 lets the system pick a free port, which port() reads back. The acceptor listens from
  // construction, so a client can connect before accept is called.
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
  tcp::socket socket{io};

  std::uint16_t port() const { return acceptor.local_endpoint().port(); }
  wire::Bytes read_exactly(std::size_t n) {
    wire::Bytes out(n, '\0');
    blocking::read(socket, asio::buffer(out));
    return out;
  }
  // Reads one frame and nothing beyond it. The bytes go into the caller's storage, which the next
  // call with the same storage replaces.
  wire::Frame read_frame(wire::Bytes& storage) {
    storage = read_exactly(1);
    // A set low bit in the latest prefix byte means another one follows, up to four. Going byte by
    // byte avoids taking bytes of the frame itself before its length is known.
    while ((static_cast<unsigned char>(storage.back()) & 1) != 0 && storage.size() < 4) {
      storage += read_exactly(1);
    }
    const auto prefix = wire::read_prefix(storage);
    storage += read_exactly(prefix->length);
    wire::FrameCutter cutter(storage);
    return cutter.next()->frame;
  }
  void write(const wire::Bytes& bytes) { blocking::write(socket, asio::buffer(bytes)); }
};

// Runs client and peer on one thread: pump() drives the client, while the peer makes blocking
// calls between pumps. The members are destroyed in reverse order, so the client goes before the
// ports it was given and the link before its I/O context.
struct Loopback : ::testing::Test {
  FakeHost host;
  FakeWindows windows;
  asio::io_context io;
  AsioLink link{io};
  ScriptedPeer peer;
  ServiceSettings settings;
  std::unique_ptr<Client> client;

  void SetUp() override {
    // The acceptor is already bound, so the real port is known before the client is made.
    settings.port = peer.port();
    client = std::make_unique<Client>(ClientPorts{host, link, windows}, settings);
  }
  // Runs frames until `done`, delivering the socket's events between them.
  bool pump(const std::function<bool()>& done) {
    // With a sleep of 1 ms a round, a condition that never holds gives up after 5 seconds or a
    // little more.
    for (int i = 0; i < 5000; ++i) {
      io.poll();
      // poll() stops the context once it runs out of work, and without restart() later polls would
      // return without running any handler.
      io.restart();
      // The events are moved out before delivery, because the client may call the link and queue
      // new ones. Those wait for the next round instead of changing the vector being walked.
      for (auto& [event, data] : std::exchange(link.events, {}))
        client->orv_network(event, data);
      client->orv_step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

TEST_F(Loopback, ConnectsLogsInAndSurvivesThePeerClosing) {
  host.add_script(42);
  host.add_script(50);
  client->orv_init(KindId(kController));
  client->orv_settings(1, 1, KindId(1), KindId(2));
  client->callbacks.orv_script_set_connection_lost(50);
  bool connected_event = false;
  ASSERT_TRUE(pump([&] {
    // Latches a state that may have passed by the time the queue is empty. An empty queue alone
    // would also hold before the connection starts.
    connected_event = connected_event || client->connection.connecting();
    return connected_event && client->connection.waiting() == 0;
  }));
  // The system completed the handshake from the listen backlog, so the client could connect and
  // send its request before this call.
  blocking::accept(peer.acceptor, peer.socket);

  // Read by its full size of 52 rather than through read_frame. 0x32 is 50, the number of bytes
  // after the first two.
  const wire::Bytes request = peer.read_exactly(52);
  ASSERT_EQ(request.substr(0, 3), wire::Bytes("\x32\x00\x01", 3));
  const auto decoded = wire::decode_connect_request(wire::BytesView(request).substr(3));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->version, 2.13);
  wire::Bytes storage;
  EXPECT_EQ(peer.read_frame(storage).id, 65);

  peer.write(frame(1) + frame(100, [](wire::Writer& w) { w.u8(5); }));
  ASSERT_TRUE(pump([&] { return client->login.orv_info_isresponding(); }));
  EXPECT_TRUE(client->connection.connected());
  EXPECT_EQ(client->identity.ping_ms, 15);
  EXPECT_EQ(peer.read_frame(storage).id, 100);

  client->login.orv_login_set_username("Loop");
  client->login.orv_login_set_password("pass");
  client->login.orv_login_execute(42);
  // The queue must be empty before the peer reads: a blocking read for bytes the client still
  // holds would hang, as nothing else runs the client.
  ASSERT_TRUE(pump([&] { return client->connection.waiting() == 0; }));
  const wire::Frame login = peer.read_frame(storage);
  ASSERT_EQ(login.id, 2);
  wire::Reader r(login.payload);
  EXPECT_EQ(r.u8(), 1);
  EXPECT_EQ(r.string(), "Loop");
  // 128 characters is the length of a SHA-512 digest in hexadecimal. The four-letter password
  // itself is not what this field carries.
  EXPECT_EQ(r.string().size(), 128u);
  EXPECT_EQ(r.u8(), 4);

  peer.write(frame(2, [](wire::Writer& w) { w.u8(1); }));
  ASSERT_TRUE(pump([&] { return !host.calls_of(42).empty(); }));
  EXPECT_EQ(host.calls_of(42)[0][0], Value(0));
  EXPECT_TRUE(client->login.orv_info_isloggedin());

  // The peer goes away: writes fail, the loss is reported, and the program carries on.
  peer.socket.close();
  ASSERT_TRUE(pump([&] {
    // A first write after the peer has closed can still succeed, because the reset comes back
    // later. Sending in each round makes sure a write meets the broken connection.
    client->connection.send(100);
    return !host.calls_of(50).empty();
  }));
  EXPECT_FALSE(client->connection.connected());
}

}  // namespace
}  // namespace cf::service::test
