#include "server/connection.h"

#include <fmt/core.h>

#include "server/limits.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"

namespace cf::server {

namespace {
// The connection request is a fixed 49 bytes; anything much larger is not one.
constexpr std::size_t kMaxConnectFrame = 256;

// A buffer grown for a burst is let go once empty, so that a connection keeps no more than
// a few frames' worth between bursts.
void release_if_grown(wire::Bytes& buffer) {
  if (buffer.capacity() > limits::kKeptBuffer) wire::Bytes().swap(buffer);
}
}  // namespace

Connection::Connection(asio::ip::tcp::socket socket, std::uint64_t number, ConnectionOwner& owner)
    : socket_(std::move(socket)), number_(number), owner_(owner) {
  asio::error_code ec;
  const auto endpoint = socket_.remote_endpoint(ec);
  address_ = ec ? "unknown" : endpoint.address().to_string();
  socket_.set_option(asio::ip::tcp::no_delay(true), ec);
  socket_.non_blocking(true, ec);
}

void Connection::start() {
  read();
}

void Connection::set_logged_in(bool logged_in) {
  frame_bound_ = logged_in ? limits::kMaxFrame : limits::kMaxFrameBeforeLogin;
  // What a login left waiting still goes out after its logout (the notice of a kick, say).
  if (logged_in || waiting() <= limits::kMaxWaitingOutputBeforeLogin) {
    output_bound_ = logged_in ? limits::kMaxWaitingOutput : limits::kMaxWaitingOutputBeforeLogin;
  }
}

void Connection::read() {
  auto self = shared_from_this();
  if (!drained_) {
    socket_.async_read_some(
        asio::buffer(read_buffer_),
        [self](const asio::error_code& ec, std::size_t n) { self->on_read(ec, n); });
    return;
  }
  // The last read left the socket empty: wait until it is readable rather than try a read that
  // would find nothing, then read what came.
  socket_.async_wait(asio::ip::tcp::socket::wait_read, [self](const asio::error_code& ec) {
    if (!self->open_) return;
    if (ec) {
      self->close("");
      return;
    }
    asio::error_code read_ec;
    const std::size_t n = self->socket_.read_some(asio::buffer(self->read_buffer_), read_ec);
    if (read_ec == asio::error::would_block || read_ec == asio::error::try_again) {
      self->drained_ = false;
      self->read();
      return;
    }
    self->on_read(read_ec, n);
  });
}

void Connection::on_read(const asio::error_code& ec, std::size_t n) {
  if (!open_) return;
  if (ec) {
    close("");
    return;
  }
  last_heard_ = std::chrono::steady_clock::now();
#if defined(_WIN32)
  // Completion ports never try a read that finds nothing: there the plain read is best.
  drained_ = false;
#else
  drained_ = n < read_buffer_.size();
#endif
  in_.append(read_buffer_.data(), n);
  if (take_input()) read();
}

bool Connection::take_connect_request(std::size_t& pos) {
  if (in_.size() < 2) return false;
  const std::size_t length =
      static_cast<std::uint8_t>(in_[0]) | (std::size_t{static_cast<std::uint8_t>(in_[1])} << 8);
  if (length == 0 || length > kMaxConnectFrame) {
    close("sent no connection request");
    return false;
  }
  if (in_.size() < 2 + length) return false;
  if (static_cast<std::uint8_t>(in_[2]) != wire::msg::kConnectRequest ||
      !owner_.on_connect_request(*this, wire::BytesView(in_).substr(3, length - 1))) {
    close("sent a bad connection request");
    return false;
  }
  connected_ = true;
  pos = 2 + length;
  return true;
}

bool Connection::take_input() {
  std::size_t pos = 0;
  if (!connected_ && !take_connect_request(pos)) return open_;
  while (open_) {
    const wire::BytesView rest = wire::BytesView(in_).substr(pos);
    const auto prefix = wire::read_prefix(rest);
    if (!prefix) break;
    if (prefix->length == 0 || prefix->length > frame_bound_) {
      close(fmt::format("sent a frame of length {}{}", prefix->length,
                        frame_bound_ < limits::kMaxFrame ? " before its login" : ""));
      return false;
    }
    if (rest.size() - prefix->size < prefix->length) break;
    const auto id = static_cast<std::uint8_t>(rest[prefix->size]);
    const wire::BytesView payload = rest.substr(prefix->size + 1, prefix->length - 1);
    pos += prefix->size + prefix->length;
    if (!owner_.on_frame(*this, id, payload)) {
      close(fmt::format("broke the protocol with message {}", id));
      return false;
    }
  }
  in_.erase(0, pos);
  if (in_.empty()) release_if_grown(in_);
  return open_;
}

void Connection::check_output() {
  if (!open_) return;
  if (waiting() > output_bound_) {
    close("stopped reading");
    return;
  }
  owner_.on_output(*this);
}

void Connection::flush() {
  marked_ = false;
  if (!open_ || writing_now_ || out_.empty()) return;
  // Most writes go through at once: only what the socket does not take waits for it.
  asio::error_code ec;
  const std::size_t n = socket_.write_some(asio::buffer(out_), ec);
  if (ec && ec != asio::error::would_block && ec != asio::error::try_again) {
    close("");
    return;
  }
  if (!ec && n == out_.size()) {
    out_.clear();
    release_if_grown(out_);
    if (wants_room_) owner_.on_room(*this);
    return;
  }
  writing_now_ = true;
  writing_.assign(out_, ec ? 0 : n);
  out_.clear();
  release_if_grown(out_);
  asio::async_write(socket_, asio::buffer(writing_),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      self->writing_now_ = false;
                      self->writing_.clear();
                      release_if_grown(self->writing_);
                      if (!self->open_) return;
                      if (error) {
                        self->close("");
                        return;
                      }
                      if (!self->out_.empty()) {
                        self->owner_.on_output(*self);
                      } else if (self->wants_room_) {
                        self->owner_.on_room(*self);
                      }
                    });
}

void Connection::close(std::string_view why) {
  if (!open_) return;
  open_ = false;
  if (!why.empty()) fmt::print("client {} ({}) dropped: {}\n", number_, address_, why);
  asio::error_code ec;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
  socket_.close(ec);
  owner_.on_closed(*this);
}

}  // namespace cf::server
