// The blocking calls of tests and harnesses, made while a signal whose handler does not restart
// calls hits the calling thread every few hundred microseconds: each ends as it would without
// the signals, with no byte lost or sent twice.
#include "platform/blocking_socket.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace cf {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

class SignalStorm {
 public:
  SignalStorm() {
    struct sigaction sa {};
    sa.sa_handler = [](int) {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a waiting call fails with EINTR
    sigaction(SIGALRM, &sa, &old_);
    thread_ = std::thread([this, target = pthread_self()] {
      while (!stop_) {
        pthread_kill(target, SIGALRM);
        std::this_thread::sleep_for(200us);
      }
    });
  }
  ~SignalStorm() {
    stop_ = true;
    thread_.join();  // the last signal is handled before the old handler comes back
    sigaction(SIGALRM, &old_, nullptr);
  }

 private:
  struct sigaction old_ {};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct Loopback {
  asio::io_context io;
  tcp::acceptor acceptor{io};
  explicit Loopback(int backlog = asio::socket_base::max_listen_connections) {
    acceptor.open(tcp::v4());
    acceptor.bind({asio::ip::make_address("127.0.0.1"), 0});
    acceptor.listen(backlog);
  }
  tcp::endpoint endpoint() const { return acceptor.local_endpoint(); }
};

TEST(BlockingSocket, AcceptAndConnectWaitThroughSignals) {
  // A backlog of one, filled: the second connect waits for the first to be accepted and for
  // its own retried handshake.
  Loopback server(0);
  tcp::socket first(server.io);
  first.connect(server.endpoint());
  std::thread later([&] {
    std::this_thread::sleep_for(100ms);
    tcp::socket taken(server.io);
    server.acceptor.accept(taken);
  });
  tcp::socket second(server.io);
  asio::error_code ec;
  {
    SignalStorm storm;
    blocking::connect(second, server.endpoint(), ec);
  }
  later.join();
  EXPECT_FALSE(ec) << ec.message();

  Loopback idle;
  std::thread caller([&] {
    std::this_thread::sleep_for(100ms);
    tcp::socket s(idle.io);
    s.connect(idle.endpoint());
  });
  {
    SignalStorm storm;
    tcp::socket accepted(idle.io);
    blocking::accept(idle.acceptor, accepted, ec);
  }
  caller.join();
  EXPECT_FALSE(ec) << ec.message();
}

TEST(BlockingSocket, ReadAndWriteLoseNoByteThroughSignals) {
  Loopback server;
  tcp::socket writer(server.io);
  writer.connect(server.endpoint());
  tcp::socket reader = server.acceptor.accept();
  // Far more than the socket buffers hold, so the write waits on a slow reader, and the read
  // waits on a slow writer.
  std::string sent(16 << 20, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i)
    sent[i] = static_cast<char>(i * 7 + i / 4096);
  std::string received(sent.size(), '\0');
  std::thread slow_reader([&] {
    asio::error_code rec;
    for (std::size_t done = 0; done < received.size() && !rec;) {
      std::this_thread::sleep_for(1ms);
      const std::size_t piece = std::min<std::size_t>(256 << 10, received.size() - done);
      done += asio::read(reader, asio::buffer(received.data() + done, piece), rec);
    }
  });
  asio::error_code ec;
  {
    SignalStorm storm;
    EXPECT_EQ(blocking::write(writer, asio::buffer(sent), ec), sent.size());
  }
  EXPECT_FALSE(ec) << ec.message();
  if (ec) writer.shutdown(tcp::socket::shutdown_send);
  slow_reader.join();
  EXPECT_TRUE(received == sent);

  std::thread slow_writer([&] {
    asio::error_code wec;
    for (std::size_t at = 0; at < sent.size() && !wec; at += 1 << 20) {
      std::this_thread::sleep_for(2ms);
      asio::write(writer, asio::buffer(sent.data() + at, 1 << 20), wec);
    }
  });
  std::string again(sent.size(), '\0');
  {
    SignalStorm storm;
    EXPECT_EQ(blocking::read(reader, asio::buffer(again), ec), sent.size());
  }
  EXPECT_FALSE(ec) << ec.message();
  if (ec) reader.close();
  slow_writer.join();
  EXPECT_TRUE(again == sent);
}

}  // namespace
}  // namespace cf
