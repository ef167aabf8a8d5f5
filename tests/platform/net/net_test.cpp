// Net against a real loopback server made of plain POSIX sockets, polled on this one thread.
#include "platform/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace cf {
namespace {

using Events = std::vector<std::pair<SocketId, NetworkEvent>>;

class Server {
 public:
  explicit Server(int backlog = 4) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, backlog);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    ::fcntl(listener_, F_SETFL, O_NONBLOCK);
  }
  ~Server() {
    if (peer >= 0) ::close(peer);
    ::close(listener_);
  }
  bool accept() {
    peer = ::accept(listener_, nullptr, nullptr);
    if (peer >= 0) ::fcntl(peer, F_SETFL, O_NONBLOCK);
    return peer >= 0;
  }
  std::string read() {
    std::string got;
    char buf[65536];
    ssize_t n = 0;
    while ((n = ::recv(peer, buf, sizeof buf, 0)) > 0)
      got.append(buf, static_cast<std::size_t>(n));
    return got;
  }
  // A client socket that starts connecting and is left alone.
  int connect_raw() const {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return fd;
  }
  void write(std::string_view s) { ::send(peer, s.data(), s.size(), MSG_NOSIGNAL); }
  void hang_up() {
    ::close(peer);
    peer = -1;
  }
  std::uint16_t port = 0;
  int peer = -1;

 private:
  int listener_ = -1;
};

// Polls until `done` holds, for at most a few seconds of tries.
bool poll_until(Net& net, Events& seen, const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    for (auto& e : net.poll())
      seen.push_back(std::move(e));
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

bool has(const Events& seen, NetworkEvent::Type t) {
  for (const auto& [id, e] : seen) {
    if (e.type == t) return true;
  }
  return false;
}

std::string data_of(const Events& seen) {
  std::string all;
  for (const auto& [id, e] : seen) {
    if (e.type == NetworkEvent::Type::Data) all += e.data;
  }
  return all;
}

// A game's socket connected to the test's server, which has accepted it.
class NetWithPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    s = net.connect("127.0.0.1", server.port, 2000);
    ASSERT_TRUE(poll_until(net, seen, [&] { return has(seen, NetworkEvent::Type::Connected); }));
    ASSERT_TRUE(poll_until(net, seen, [&] { return server.accept(); }));
  }

  Server server;
  Net net;
  Events seen;
  SocketId s;
};

TEST(Net, ConnectsSendsReceivesAndSeesTheServerHangUp) {
  Server server;
  Net net;
  Events seen;
  SocketId s = net.connect("localhost", server.port, 2000);
  EXPECT_FALSE(net.send(s, "too early"));  // not connected yet
  ASSERT_TRUE(poll_until(net, seen, [&] { return has(seen, NetworkEvent::Type::Connected); }));
  EXPECT_EQ(seen[0].first, s);
  EXPECT_TRUE(net.connected(s));
  ASSERT_TRUE(poll_until(net, seen, [&] { return server.accept(); }));

  EXPECT_TRUE(net.send(s, "hello"));
  std::string got;
  ASSERT_TRUE(poll_until(net, seen, [&] { return (got += server.read()) == "hello"; }));
  server.write("world");
  ASSERT_TRUE(poll_until(net, seen, [&] { return data_of(seen) == "world"; }));

  server.hang_up();
  ASSERT_TRUE(poll_until(net, seen, [&] { return has(seen, NetworkEvent::Type::Disconnected); }));
  EXPECT_FALSE(net.connected(s));
  // Writing to the closed socket fails; it raises no SIGPIPE, or this test would die here.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(net.send(s, "anyone?"));
}

TEST_F(NetWithPeer, AWriteAfterThePeerHasGoneFailsWithoutASignal) {
  server.hang_up();
  // Without polling first: the socket still looks open and the kernel answers the first write
  // with a reset; a later write meets the broken pipe.
  bool failed = false;
  for (int i = 0; i < 100 && !failed; ++i) {
    failed = !net.send(s, std::string(1024, 'x'));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(failed);
  EXPECT_FALSE(net.connected(s));
  Events after = net.poll();
  EXPECT_TRUE(has(after, NetworkEvent::Type::Disconnected));
}

TEST(Net, ConnectionsThatCannotBeMadeFail) {
  // A port held by a socket that never listens refuses connections, and no other program can
  // start listening on it meanwhile.
  const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in held{};
  held.sin_family = AF_INET;
  held.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&held), sizeof held), 0);
  socklen_t held_len = sizeof held;
  ::getsockname(holder, reinterpret_cast<sockaddr*>(&held), &held_len);
  const std::uint16_t closed_port = ntohs(held.sin_port);
  // A server whose queue of connections waiting to be accepted is full drops new ones
  // unanswered: only the timeout ends the attempt.
  Server full(0);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i)
    fillers.push_back(full.connect_raw());
  Net net;
  Events seen;
  SocketId refused = net.connect("127.0.0.1", closed_port, 2000);
  SocketId unknown = net.connect("no-such-host.invalid", 25500, 2000);
  SocketId silent = net.connect("127.0.0.1", full.port, 50);
  auto failed = [&](SocketId id) {
    for (const auto& [sid, e] : seen) {
      if (sid == id && e.type == NetworkEvent::Type::ConnectFailed) return true;
    }
    return false;
  };
  ASSERT_TRUE(
      poll_until(net, seen, [&] { return failed(refused) && failed(unknown) && failed(silent); }));
  EXPECT_FALSE(has(seen, NetworkEvent::Type::Connected));
  EXPECT_EQ(seen.size(), 3u);  // one event each
  EXPECT_FALSE(net.send(refused, "x"));
  for (int fd : fillers)
    ::close(fd);
  ::close(holder);
}

TEST_F(NetWithPeer, SendQueuesWhatTheSocketRefusesAndCloseLetsItOut) {
  // Far more than the kernel buffers hold while the server reads nothing: the call returns
  // at once with the rest queued.
  std::string big(16 << 20, 'z');
  big[0] = 'a';
  big.back() = 'b';
  EXPECT_TRUE(net.send(s, big));
  EXPECT_GT(net.pending_output(s), 0u);
  net.close(s, 5000);
  EXPECT_FALSE(net.connected(s));
  EXPECT_FALSE(net.send(s, "after close"));
  std::string got;
  ASSERT_TRUE(poll_until(net, seen, [&] {
    got += server.read();
    return got.size() == big.size();
  }));
  EXPECT_EQ(got, big);
  EXPECT_FALSE(has(seen, NetworkEvent::Type::Disconnected));  // the game closed it itself
}

TEST_F(NetWithPeer, ALingeringCloseEndsAtItsDeadlineWhenThePeerTakesNothing) {
  EXPECT_TRUE(net.send(s, std::string(16 << 20, 'z')));
  // A linger long enough that the first poll comes before its end on a loaded machine too.
  net.close(s, 1500);
  net.poll();
  EXPECT_GT(net.pending_output(s), 0u);  // still lingering: the server reads nothing
  const auto closed = std::chrono::steady_clock::now();
  ASSERT_TRUE(poll_until(net, seen, [&] { return net.pending_output(s) == 0; }));
  EXPECT_GE(std::chrono::steady_clock::now() - closed, std::chrono::milliseconds(1000));
}

}  // namespace
}  // namespace cf
