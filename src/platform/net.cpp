#include "platform/net.h"

#include <asio.hpp>
#include <chrono>
#include <optional>
#include <unordered_map>

namespace cf {

using asio::ip::tcp;

namespace {

enum class State : std::uint8_t { Resolving, Connecting, Open, Closing, Done };

struct Socket {
  explicit Socket(asio::io_context& ctx) : socket(ctx), resolver(ctx) {}
  tcp::socket socket;
  tcp::resolver resolver;
  // The connect timeout, then the linger of a close. Deadlines are checked at each poll rather
  // than kept by timers: on Windows a context's first timer starts a thread of its own, joined
  // when the context ends, and with games coming and going in one process such a join was seen
  // to close handles that other contexts still held (their completion ports), hanging or
  // ending the process. Without timers a context starts no thread of its own for a numeric
  // address; resolving a host name still waits on the resolver's internal thread.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  State state = State::Resolving;
  std::string out;  // bytes the socket has not taken yet
  bool writing = false;
  std::array<char, 16384> in{};
};

}  // namespace

struct Net::Impl {
  asio::io_context ctx;
  std::unordered_map<std::int32_t, std::unique_ptr<Socket>> sockets;
  std::vector<std::pair<SocketId, NetworkEvent>> events;
  std::int32_t next_id = 1;

  Socket* find(SocketId id) {
    auto it = sockets.find(id.value);
    return it == sockets.end() ? nullptr : it->second.get();
  }
  void emit(SocketId id, NetworkEvent::Type type, std::string data = {}) {
    events.emplace_back(id, NetworkEvent{type, std::move(data)});
  }

  void fail_connect(SocketId id, Socket& s) {
    if (s.state != State::Resolving && s.state != State::Connecting) return;
    s.state = State::Done;
    asio::error_code ec;
    s.deadline.reset();
    s.resolver.cancel();
    s.socket.close(ec);
    emit(id, NetworkEvent::Type::ConnectFailed);
  }

  // The peer went away or the socket broke: tell the game once.
  void lost(SocketId id, Socket& s) {
    if (s.state == State::Done) return;
    bool was_open = s.state == State::Open;
    s.state = State::Done;
    asio::error_code ec;
    s.deadline.reset();
    s.socket.close(ec);
    s.out.clear();
    if (was_open) emit(id, NetworkEvent::Type::Disconnected);
  }

  void finish_close(Socket& s) {
    asio::error_code ec;
    s.state = State::Done;
    s.deadline.reset();
    s.socket.shutdown(tcp::socket::shutdown_both, ec);
    s.socket.close(ec);
    s.out.clear();
  }

  void start_read(SocketId id, Socket& s) {
    s.socket.async_read_some(asio::buffer(s.in), [this, id](asio::error_code ec, std::size_t n) {
      Socket* s2 = find(id);
      if (s2 == nullptr || s2->state == State::Done) return;
      if (ec) {
        if (s2->state == State::Closing) {
          finish_close(*s2);
        } else {
          lost(id, *s2);
        }
        return;
      }
      if (s2->state == State::Open)
        emit(id, NetworkEvent::Type::Data, std::string(s2->in.data(), n));
      start_read(id, *s2);
    });
  }

  // Writes what the socket takes now, without waiting; the rest waits for writability.
  bool flush(SocketId id, Socket& s) {
    while (!s.out.empty() && !s.writing) {
      asio::error_code ec;
      std::size_t n = s.socket.send(asio::buffer(s.out), 0, ec);
      if (ec == asio::error::would_block || ec == asio::error::try_again) {
        s.writing = true;
        s.socket.async_wait(tcp::socket::wait_write, [this, id](asio::error_code wait_ec) {
          Socket* s2 = find(id);
          if (s2 == nullptr) return;
          s2->writing = false;
          if (wait_ec || s2->state == State::Done) return;
          flush(id, *s2);
        });
        return true;
      }
      if (ec) {
        lost(id, s);
        return false;
      }
      s.out.erase(0, n);
    }
    if (s.out.empty() && s.state == State::Closing) finish_close(s);
    return true;
  }

  void on_connected(SocketId id, Socket& s) {
    s.deadline.reset();
    s.state = State::Open;
    asio::error_code ec;
    s.socket.non_blocking(true, ec);
    s.socket.set_option(tcp::no_delay(true), ec);
    emit(id, NetworkEvent::Type::Connected);
    start_read(id, s);
    flush(id, s);
  }
};

Net::Net() : impl_(std::make_unique<Impl>()) {}

Net::~Net() {
  for (auto& [id, s] : impl_->sockets) {
    asio::error_code ec;
    s->socket.close(ec);
  }
}

SocketId Net::connect(std::string_view host, std::uint16_t port, int timeout_ms) {
  SocketId id(impl_->next_id++);
  auto owned = std::make_unique<Socket>(impl_->ctx);
  Socket& s = *owned;
  impl_->sockets.emplace(id.value, std::move(owned));
  Impl* impl = impl_.get();
  s.deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeout_ms));
  auto connect_to = [impl, id](const tcp::resolver::results_type& endpoints) {
    Socket* s2 = impl->find(id);
    s2->state = State::Connecting;
    asio::async_connect(s2->socket, endpoints,
                        [impl, id](asio::error_code ec, const tcp::endpoint&) {
                          Socket* s3 = impl->find(id);
                          if (s3 == nullptr || s3->state != State::Connecting) return;
                          if (ec) {
                            impl->fail_connect(id, *s3);
                          } else {
                            impl->on_connected(id, *s3);
                          }
                        });
  };
  asio::error_code ec;
  asio::ip::address address = asio::ip::make_address(std::string(host), ec);
  if (!ec) {
    // A numeric address needs no resolver.
    connect_to(tcp::resolver::results_type::create(tcp::endpoint(address, port), std::string(host),
                                                   std::to_string(port)));
  } else {
    s.resolver.async_resolve(
        std::string(host), std::to_string(port),
        [impl, id, connect_to](asio::error_code rec, const tcp::resolver::results_type& r) {
          Socket* s2 = impl->find(id);
          if (s2 == nullptr || s2->state != State::Resolving) return;
          if (rec || r.empty()) {
            impl->fail_connect(id, *s2);
          } else {
            connect_to(r);
          }
        });
  }
  return id;
}

bool Net::connected(SocketId id) const {
  Socket* s = impl_->find(id);
  return s != nullptr && s->state == State::Open;
}

bool Net::send(SocketId id, std::string_view bytes) {
  Socket* s = impl_->find(id);
  if (s == nullptr || s->state != State::Open) return false;
  s->out.append(bytes);
  return impl_->flush(id, *s);
}

std::size_t Net::pending_output(SocketId id) const {
  Socket* s = impl_->find(id);
  return s == nullptr ? 0 : s->out.size();
}

void Net::close(SocketId id, int linger_ms) {
  Socket* s = impl_->find(id);
  if (s == nullptr) return;
  if (s->state != State::Open || s->out.empty() || linger_ms <= 0) {
    s->resolver.cancel();
    impl_->finish_close(*s);
    return;
  }
  s->state = State::Closing;
  s->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(linger_ms);
}

std::vector<std::pair<SocketId, NetworkEvent>> Net::poll() {
  impl_->ctx.restart();
  impl_->ctx.poll();
  const auto now = std::chrono::steady_clock::now();
  for (auto& [value, s] : impl_->sockets) {
    if (!s->deadline || now < *s->deadline) continue;
    if (s->state == State::Resolving || s->state == State::Connecting) {
      impl_->fail_connect(SocketId(value), *s);
    } else if (s->state == State::Closing) {
      impl_->finish_close(*s);
    }
    s->deadline.reset();
  }
  // Sockets that are done and have no handler left in flight can go.
  for (auto it = impl_->sockets.begin(); it != impl_->sockets.end();) {
    Socket& s = *it->second;
    if (s.state == State::Done && !s.writing) {
      it = impl_->sockets.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<std::pair<SocketId, NetworkEvent>> out;
  out.swap(impl_->events);
  return out;
}

}  // namespace cf
