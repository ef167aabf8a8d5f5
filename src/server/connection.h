#pragma once
// One client's TCP connection: cuts frames out of what arrives, and gathers what is sent to it
// until the owner's next flush pass. It breaks no bound: a frame too large, a protocol fault or
// output piling up because the client stopped reading closes it with one log line. Before a
// login both the frame and the waiting output have tighter bounds.
#include <array>
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "server/limits.h"
#include "service/wire/bytes.h"

namespace cf::server {

class Connection;

class ConnectionOwner {
 public:
  virtual ~ConnectionOwner() = default;
  // The connection request's payload; false refuses the client.
  virtual bool on_connect_request(Connection& c, wire::BytesView payload) = 0;
  // One whole frame; false when it broke the protocol.
  virtual bool on_frame(Connection& c, std::uint8_t id, wire::BytesView payload) = 0;
  virtual void on_output(Connection& c) = 0;
  // The output has drained while the owner asked for room (`want_room`): it may add what waits.
  virtual void on_room(Connection& c) = 0;
  virtual void on_closed(Connection& c) = 0;
};

class Connection final : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, std::uint64_t number, ConnectionOwner& owner);

  void start();
  // Frames for this client are appended here; call `note_output` once done.
  wire::Bytes& output() { return out_; }
  void note_output() {
    // A relay's usual case: the connection is marked for the coming pass already, so the owner
    // has nothing to do, and the output is within its bound.
    if (open_ && marked_ && waiting() <= output_bound_) return;
    check_output();
  }
  // What is sent but not yet taken by the socket.
  std::size_t waiting() const { return out_.size() + writing_.size(); }
  // Switches the bounds of a frame and of the waiting output between before and after a login.
  void set_logged_in(bool logged_in);
  // While asked, the owner hears `on_room` each time the output has gone out whole.
  void want_room(bool wanted) { wants_room_ = wanted; }
  // Asks the processor for the output's lines ahead of a relay: the state, then the buffer's end.
  void prefetch_state() const { __builtin_prefetch(&out_, 1); }
  void prefetch_output() const { __builtin_prefetch(out_.data() + out_.size(), 1); }
  // Writes what is waiting, unless a write is under way.
  void flush();
  void close(std::string_view why);

  std::uint64_t number() const { return number_; }
  const std::string& address() const { return address_; }
  bool open() const { return open_; }
  // True the first time after a flush: the connection then joins the next flush pass once.
  bool mark_for_flush() { return !std::exchange(marked_, true); }
  std::chrono::steady_clock::time_point last_heard() const { return last_heard_; }
  std::chrono::steady_clock::time_point opened() const { return opened_; }
  // True once the connection request has come whole.
  bool requested() const { return connected_; }

 private:
  void read();
  void on_read(const asio::error_code& ec, std::size_t n);
  bool take_input();
  bool take_connect_request(std::size_t& pos);
  // Closes a connection whose output broke its bound, else tells the owner.
  void check_output();

  // What every relay touches first, together: the output and the state it checks.
  wire::Bytes out_;
  wire::Bytes writing_;
  std::size_t output_bound_ = limits::kMaxWaitingOutputBeforeLogin;
  bool writing_now_ = false;
  bool open_ = true;
  bool marked_ = false;
  bool connected_ = false;
  bool wants_room_ = false;
  bool drained_ = false;  // the last read took less than the buffer holds
  asio::ip::tcp::socket socket_;
  std::uint64_t number_;
  ConnectionOwner& owner_;
  std::string address_;
  wire::Bytes in_;
  std::size_t frame_bound_ = limits::kMaxFrameBeforeLogin;
  std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_heard_ = opened_;
  std::array<char, 4096> read_buffer_{};
};

}  // namespace cf::server
