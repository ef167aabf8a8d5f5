#include "delay_proxy.h"

#include <array>
#include <deque>

namespace cf::test {

// Both directions of one relayed connection. Each direction reads, cuts what it read into
// pieces, and writes the pieces one by one once their time has come; the order is kept.
class DelayProxy::Pipe final : public std::enable_shared_from_this<Pipe> {
 public:
  Pipe(asio::ip::tcp::socket client, std::chrono::milliseconds delay, std::uint64_t seed)
      : client_(std::move(client)),
        server_(client_.get_executor()),
        delay_(delay),
        rng_(seed),
        ways_{Way(client_, server_), Way(server_, client_)} {}

  void start(std::uint16_t upstream) {
    server_.async_connect({asio::ip::make_address("127.0.0.1"), upstream},
                          [self = shared_from_this()](const asio::error_code& ec) {
                            if (ec) {
                              self->close();
                              return;
                            }
                            asio::error_code ignored;
                            self->client_.set_option(asio::ip::tcp::no_delay(true), ignored);
                            self->server_.set_option(asio::ip::tcp::no_delay(true), ignored);
                            self->client_.non_blocking(true, ignored);
                            self->server_.non_blocking(true, ignored);
                            self->read(0);
                            self->read(1);
                          });
  }

  void close() {
    asio::error_code ec;
    client_.close(ec);
    server_.close(ec);
    for (Way& w : ways_)
      w.timer.cancel();
  }

 private:
  using Clock = std::chrono::steady_clock;
  struct Piece {
    Clock::time_point due;
    std::vector<char> bytes;
  };
  struct Way {
    Way(asio::ip::tcp::socket& f, asio::ip::tcp::socket& t)
        : from(&f), to(&t), timer(f.get_executor()) {}
    asio::ip::tcp::socket* from;
    asio::ip::tcp::socket* to;
    asio::steady_timer timer;
    std::array<char, 4096> buffer{};
    std::deque<Piece> queue;
    bool writing = false;
    bool ended = false;   // its side has closed
    bool broken = false;  // the side it writes to has gone
  };

  void read(int w) {
    Way& start = ways_[static_cast<std::size_t>(w)];
    start.from->async_read_some(
        asio::buffer(start.buffer),
        [self = shared_from_this(), w](const asio::error_code& ec, std::size_t n) {
          Way& way = self->ways_[static_cast<std::size_t>(w)];
          if (ec) {
            way.ended = true;
            self->write_next(w);
            return;
          }
          if (way.broken) {
            self->read(w);
            return;
          }
          const auto due = Clock::now() + self->delay_;
          for (std::size_t at = 0; at < n;) {
            const std::size_t piece =
                std::uniform_int_distribution<std::size_t>(1, n - at)(self->rng_);
            way.queue.push_back(
                {due, std::vector<char>(way.buffer.begin() + at, way.buffer.begin() + at + piece)});
            at += piece;
          }
          self->write_next(w);
          self->read(w);
        });
  }

  void write_next(int w) {
    Way& way = ways_[static_cast<std::size_t>(w)];
    if (way.writing) return;
    if (way.queue.empty()) {
      // One side closed and everything it sent has been passed on: close the other side too.
      if (way.ended) close();
      return;
    }
    if (way.queue.front().due <= Clock::now()) {
      write_due(w);
      return;
    }
    way.writing = true;
    way.timer.expires_at(way.queue.front().due);
    way.timer.async_wait([self = shared_from_this(), w](const asio::error_code& waited) {
      if (waited) return;
      self->ways_[static_cast<std::size_t>(w)].writing = false;
      self->write_due(w);
    });
  }

  // Sends the pieces that are due, each on its own, while the socket takes them whole; the rest
  // of one it takes in part goes by an asynchronous write. A timer and an asynchronous write for
  // each piece would cap the pieces a second, where their round trips are slow, below what a
  // busy match sends, and the link would fall ever further behind its delay.
  void write_due(int w) {
    Way& way = ways_[static_cast<std::size_t>(w)];
    while (!way.queue.empty() && way.queue.front().due <= Clock::now()) {
      std::vector<char>& bytes = way.queue.front().bytes;
      asio::error_code ec;
      const std::size_t sent = way.to->write_some(asio::buffer(bytes), ec);
      if (ec && ec != asio::error::would_block) return gone(w);
      bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(sent));
      if (!bytes.empty()) {
        way.writing = true;
        asio::async_write(
            *way.to, asio::buffer(bytes),
            [self = shared_from_this(), w](const asio::error_code& failed, std::size_t) {
              Way& done = self->ways_[static_cast<std::size_t>(w)];
              done.writing = false;
              if (failed) return self->gone(w);
              done.queue.pop_front();
              self->write_next(w);
            });
        return;
      }
      way.queue.pop_front();
    }
    write_next(w);
  }

  // The side that `w` writes to has gone: what that side sent before it went is passed on all
  // the same, and then both close.
  void gone(int w) {
    Way& way = ways_[static_cast<std::size_t>(w)];
    way.broken = true;
    way.queue.clear();
    write_next(1 - w);
  }

  asio::ip::tcp::socket client_;
  asio::ip::tcp::socket server_;
  std::chrono::milliseconds delay_;
  std::mt19937_64 rng_;
  std::array<Way, 2> ways_;
};

DelayProxy::DelayProxy(std::uint16_t upstream_port, std::chrono::milliseconds delay,
                       std::uint64_t seed)
    : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}),
      upstream_port_(upstream_port),
      delay_(delay),
      rng_(seed) {
  port_ = acceptor_.local_endpoint().port();
  accept();
  thread_ = std::thread([this] { io_.run(); });
}

DelayProxy::~DelayProxy() {
  asio::post(io_, [this] {
    asio::error_code ec;
    acceptor_.close(ec);
    for (auto& weak : pipes_)
      if (auto pipe = weak.lock()) pipe->close();
    io_.stop();
  });
  thread_.join();
}

void DelayProxy::accept() {
  acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
    if (ec) return;
    auto pipe = std::make_shared<Pipe>(std::move(socket), delay_, rng_());
    std::erase_if(pipes_, [](const std::weak_ptr<Pipe>& p) { return p.expired(); });
    pipes_.push_back(pipe);
    pipe->start(upstream_port_);
    accept();
  });
}

}  // namespace cf::test
