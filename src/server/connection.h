#pragma once
// One client's TCP connection: cuts frames out of what arrives, and gathers what is sent to it
// until the owner's next flush pass. It breaks no bound: a frame too large, a protocol fault or
// output piling up because the client stopped reading closes it with one log line.
#include <array>
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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
  virtual void on_closed(Connection& c) = 0;
};

class Connection final : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, std::uint64_t number, ConnectionOwner& owner);

  void start();
  // Frames for this client are appended here; call `note_output` once done.
  wire::Bytes& output() { return out_; }
  void note_output();
  // Writes what is waiting, unless a write is under way.
  void flush();
  void close(std::string_view why);

  std::uint64_t number() const { return number_; }
  const std::string& address() const { return address_; }
  bool open() const { return open_; }
  // True the first time after a flush: the connection then joins the next flush pass once.
  bool mark_for_flush() { return !std::exchange(marked_, true); }
  std::chrono::steady_clock::time_point last_heard() const { return last_heard_; }

 private:
  void read();
  bool take_input();
  bool take_connect_request(std::size_t& pos);

  asio::ip::tcp::socket socket_;
  std::uint64_t number_;
  ConnectionOwner& owner_;
  std::string address_;
  std::array<char, 4096> read_buffer_{};
  wire::Bytes in_;
  wire::Bytes out_;
  wire::Bytes writing_;
  bool writing_now_ = false;
  bool open_ = true;
  bool marked_ = false;
  bool connected_ = false;
  std::chrono::steady_clock::time_point last_heard_ = std::chrono::steady_clock::now();
};

}  // namespace cf::server
