/*
 * Carries each connection from accept through reading, answering, sending and a short drain to its
 * close. The waiting list, the count of answered connections and all asynchronous socket work
 * belong to the one thread that runs `io_`; a worker gets a connection only after its reading has
 * ended, and posts it back with the answer filled. A connection is either in the list or in the
 * count, and the two together are held to the limit. Pending callbacks keep it alive through a
 * shared pointer. `bind` has to succeed before `run_in_background`.
 */
#include "server/web_front.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>

#include "server/limits.h"

namespace cf::server {

namespace {
// The form's four fields, escaped, with room to spare; a body above it is refused unread.
constexpr std::size_t kMaxBody = 4096;
constexpr std::size_t kMaxRequest = 16384 + kMaxBody;
// Time enough for a slow link to send a form; a sender that takes longer is closed.
constexpr auto kRequestDeadline = std::chrono::seconds(10);
// The answer is small; a reader who takes longer to take it is closed.
constexpr auto kAnswerDeadline = std::chrono::seconds(10);
// After the answer, what the sender still sends is read and dropped for a moment, so that the
// closing does not reset the connection before the answer is read.
constexpr auto kLinger = std::chrono::seconds(2);
constexpr std::size_t kWorkers = 4;

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The request without its byte ranges: the page is small and always sent whole, where each
// range would repeat it.
std::string without_ranges(std::string_view bytes) {
  const std::size_t end = bytes.find("\r\n\r\n");
  if (end == std::string_view::npos) return std::string(bytes);
  std::string out;
  std::size_t at = 0;
  bool dropping = false;
  // The bound takes in the last header's own line break, so the find below always meets one; the
  // blank line and the body are appended after the loop.
  while (at < end + 2) {
    const std::size_t next = bytes.find("\r\n", at) + 2;
    const std::string_view line = bytes.substr(at, next - at);
    // A line that starts with a space or tab continues the header above it, so it is kept or
    // dropped along with that header.
    const bool folded = !line.empty() && (line.front() == ' ' || line.front() == '\t');
    if (!folded) {
      const std::size_t colon = line.find(':');
      dropping =
          at > 0 && colon != std::string_view::npos && same_name(line.substr(0, colon), "Range");
    }
    if (!dropping) out.append(line);
    at = next;
  }
  out.append(bytes.substr(end + 2));
  return out;
}

// A request already read; its answer is gathered to be sent from the front's thread.
class ReadRequest final : public httplib::Stream {
 public:
  ReadRequest(asio::ip::tcp::socket& socket, std::string_view bytes, std::string& answer)
      : socket_(socket), bytes_(bytes), answer_(answer) {}
  bool is_readable() const override { return read_ < bytes_.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const std::size_t n = std::min(size, bytes_.size() - read_);
    std::memcpy(ptr, bytes_.data() + read_, n);
    read_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    answer_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    asio::error_code ec;
    take(socket_.remote_endpoint(ec), ec, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    asio::error_code ec;
    take(socket_.local_endpoint(ec), ec, ip, port);
  }
  socket_t socket() const override { return socket_.native_handle(); }

 private:
  static void take(const asio::ip::tcp::endpoint& end, const asio::error_code& ec, std::string& ip,
                   int& port) {
    ip = ec ? "" : end.address().to_string();
    port = ec ? 0 : end.port();
  }

  asio::ip::tcp::socket& socket_;
  std::string_view bytes_;
  std::string& answer_;
  std::size_t read_ = 0;
};
}  // namespace

// Starts at the first line break, which passes over the request line, and lets the first
// Content-Length decide. For "POST / HTTP/1.1" followed by "Content-Length: 5" the blank line's
// search ends at 34, the headers are 38 bytes long and the result is 43. Without that header the
// result is the headers alone.
std::optional<std::size_t> request_length(std::string_view bytes, std::size_t max_body) {
  const std::size_t end = bytes.find("\r\n\r\n");
  if (end == std::string_view::npos) return std::nullopt;
  const std::size_t headers = end + 4;
  std::size_t at = bytes.find("\r\n");
  while (at < end) {
    const std::size_t next = bytes.find("\r\n", at + 2);
    const std::string_view line = bytes.substr(at + 2, next - at - 2);
    at = next;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !same_name(line.substr(0, colon), "Content-Length"))
      continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    std::size_t body = 0;
    const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), body);
    // A value that is no number, overflows or passes the bound ends the wait at the headers, so
    // the request goes to a worker without its body.
    if (ec != std::errc() || body > max_body) return headers;
    return headers + body;
  }
  return headers;
}

void WebRoutes::answer(httplib::Stream& request) {
  // Each connection carries one request: the library is told to close after it, and what it
  // reports in `closed` is not needed, since the front closes the socket itself.
  bool closed = true;
  process_request(request, true, closed, nullptr);
}

WebRoutes::WebRoutes() {
  set_payload_max_length(kMaxBody);
}

// One connection, shared by its pending callbacks. `place` is its own position in the waiting
// list, so that it can be erased without a search; it is valid only while `waiting` is true.
struct WebFront::Incoming {
  Incoming(asio::ip::tcp::socket s, asio::io_context& io) : socket(std::move(s)), deadline(io) {}
  asio::ip::tcp::socket socket;
  asio::steady_timer deadline;
  std::string bytes;
  std::string answer;
  std::array<char, 4096> buffer{};
  std::list<std::shared_ptr<Incoming>>::iterator place;
  bool waiting = true;
};

WebFront::WebFront(WebRoutes& routes) : routes_(routes), workers_(kWorkers) {}

WebFront::~WebFront() {
  stop();
}

asio::error_code WebFront::bind(const std::string& host, int port) {
  asio::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  if (ec) return ec;
  const asio::ip::tcp::endpoint endpoint(address, static_cast<std::uint16_t>(port));
  acceptor_.open(endpoint.protocol(), ec);
#ifndef _WIN32
  // Address reuse alone: a restart binds while old connections linger, and a second server
  // cannot listen on the same port and share the sign-ups.
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
#endif
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  return ec;
}

int WebFront::port() const {
  asio::error_code ec;
  return acceptor_.local_endpoint(ec).port();
}

void WebFront::run_in_background() {
  // Queued before the thread starts, because `run` returns at once when the context has nothing
  // pending.
  accept();
  thread_ = std::thread([this] { io_.run(); });
}

void WebFront::stop() {
  if (!thread_.joinable()) return;
  // Posted, so that the list and the sockets are still touched by their own thread only. A worker
  // that finishes after `io_` has stopped posts an answer that is not sent, and the join of the
  // workers waits for it.
  asio::post(io_, [this] {
    asio::error_code ec;
    acceptor_.close(ec);
    accept_retry_.cancel();
    while (!waiting_.empty())
      drop(waiting_.front());
    io_.stop();
  });
  thread_.join();
  workers_.join();
}

void WebFront::accept() {
  acceptor_.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
      if (const auto more = accept_log_.note()) {
        fmt::print("registration page: accept failed: {}{}\n", ec.message(), *more);
      }
      // Without the pause, an accept that fails again at once would keep the thread spinning. A
      // cancelled timer reports an error, so `stop` starts no new accept.
      if (!accept_needs_a_wait(ec)) {
        accept();
        return;
      }
      accept_retry_.expires_after(kAcceptRetry);
      accept_retry_.async_wait([this](const asio::error_code& e) {
        if (!e) accept();
      });
      return;
    }
    // At the limit the oldest waiting connection makes room. When every place is held by one being
    // answered, the newcomer is closed instead, since a worker may be using the others.
    if (waiting_.size() + answering_ >= limits::kMaxWebConnections) {
      if (waiting_.empty()) {
        asio::error_code ignored;
        socket.close(ignored);
        accept();
        return;
      }
      drop(waiting_.front());
    }
    auto in = std::make_shared<Incoming>(std::move(socket), io_);
    waiting_.push_back(in);
    in->place = std::prev(waiting_.end());
    // Set once for the whole request and not renewed by later reads, so bytes that trickle in do
    // not extend it.
    in->deadline.expires_after(kRequestDeadline);
    in->deadline.async_wait([this, in](const asio::error_code& e) {
      if (!e) drop(in);
    });
    read(in);
    accept();
  });
}

void WebFront::read(const std::shared_ptr<Incoming>& in) {
  in->socket.async_read_some(
      asio::buffer(in->buffer), [this, in](const asio::error_code& ec, std::size_t n) {
        // A drop closes the socket under a pending read, whose callback then arrives for a
        // connection already off the list.
        if (!in->waiting) return;
        if (ec) {
          drop(in);
          return;
        }
        in->bytes.append(in->buffer.data(), n);
        const auto length = request_length(in->bytes, kMaxBody);
        if ((length && in->bytes.size() >= *length) || in->bytes.size() >= kMaxRequest) {
          hand_over(in);
          return;
        }
        read(in);
      });
}

void WebFront::hand_over(const std::shared_ptr<Incoming>& in) {
  in->waiting = false;
  waiting_.erase(in->place);
  in->deadline.cancel();
  ++answering_;
  // No read is pending now, so `bytes` and `answer` are the worker's alone until it posts the
  // connection back.
  asio::post(workers_, [this, in] {
    const std::string bytes = without_ranges(in->bytes);
    ReadRequest request(in->socket, bytes, in->answer);
    routes_.answer(request);
    asio::post(io_, [this, in] { send(in); });
  });
}

// Sent from here, not from the worker, and within a deadline: a reader who does not read holds
// neither a worker nor its place for long.
void WebFront::send(const std::shared_ptr<Incoming>& in) {
  in->deadline.expires_after(kAnswerDeadline);
  // The timer only closes the socket. The write then ends with an error and `finish` gives the
  // place back, so the count goes down once.
  in->deadline.async_wait([in](const asio::error_code& ec) {
    if (ec) return;
    asio::error_code ignored;
    in->socket.close(ignored);
  });
  asio::async_write(in->socket, asio::buffer(in->answer),
                    [this, in](const asio::error_code& ec, std::size_t) {
                      if (ec) {
                        finish(in);
                      } else {
                        linger(in);
                      }
                    });
}

void WebFront::linger(const std::shared_ptr<Incoming>& in) {
  asio::error_code ec;
  in->socket.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
  // Setting the new expiry cancels the wait begun in `send`, whose callback returns on that error.
  // When this timer closes the socket, the read in `discard` fails and leads to `finish`.
  in->deadline.expires_after(kLinger);
  in->deadline.async_wait([in](const asio::error_code&) {
    asio::error_code ignored;
    in->socket.close(ignored);
  });
  discard(in);
}

void WebFront::discard(const std::shared_ptr<Incoming>& in) {
  in->socket.async_read_some(asio::buffer(in->buffer),
                             [this, in](const asio::error_code& ec, std::size_t) {
                               if (ec) {
                                 finish(in);
                               } else {
                                 discard(in);
                               }
                             });
}

void WebFront::finish(const std::shared_ptr<Incoming>& in) {
  in->deadline.cancel();
  asio::error_code ignored;
  in->socket.close(ignored);
  --answering_;
}

// The copy is the hold of its own: the caller may pass the waiting list's entry, which is erased.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void WebFront::drop(std::shared_ptr<Incoming> in) {
  // A deadline that fired just before the handover can still arrive here; erasing `place` a second
  // time would use an invalid iterator.
  if (!in->waiting) return;
  in->waiting = false;
  waiting_.erase(in->place);
  in->deadline.cancel();
  asio::error_code ignored;
  in->socket.close(ignored);
}

}  // namespace cf::server
