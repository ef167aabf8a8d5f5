#pragma once
// A client that speaks the protocol over a real socket, for tests against a running server.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "service/wire/bytes.h"
#include "service/wire/player_id.h"
#include "service/wire/slots.h"

namespace cf::server::test {

struct Received {
  std::uint8_t id = 0;
  wire::Bytes payload;
};

class TestClient final {
 public:
  static constexpr std::chrono::milliseconds kArrives = std::chrono::seconds(60);

  // Where a client connects from (every address of 127/8 is this machine), and what it sends
  // first: the connection request unless told otherwise.
  struct Opening {
    std::string from = "127.0.0.1";
    std::optional<wire::Bytes> first;
  };

  explicit TestClient(std::uint16_t port);
  TestClient(std::uint16_t port, const Opening& opening);

  void send(std::uint8_t id, const wire::Bytes& payload);
  void send_raw(const wire::Bytes& bytes);
  // The next frame with this id (earlier ones stay in the log); nullopt after the timeout. The
  // default is for what must come, and ends as soon as it does: long enough for a loaded machine.
  std::optional<Received> wait_for(std::uint8_t id, std::chrono::milliseconds timeout = kArrives);
  std::optional<Received> wait_until(const std::function<bool(const Received&)>& match,
                                     std::chrono::milliseconds timeout = kArrives);
  // True when the server closed the connection within the timeout.
  bool closed_within(std::chrono::milliseconds timeout);
  void close();

  // Login helpers: the error code, or 0 when logged in.
  int login_guest(const std::string& name);
  int login(const std::string& name, const std::string& password, const std::string& salt_a);
  // The password login alone, its reply left to come.
  void send_login(const std::string& name, const std::string& password, const std::string& salt_a);
  int register_account(const std::string& name, const std::string& password,
                       const std::string& again, const std::string& mail);
  std::int32_t has_account(const std::string& name);
  void set_variable(const std::string& name, double value);

  const wire::PlayerSlotTable& players() const { return players_; }
  const wire::NameSlotTable& names() const { return names_; }
  const std::deque<Received>& log() const { return log_; }
  PlayerId self() const { return self_; }
  // Makes the waits look at everything received again.
  void rewind() { seen_ = 0; }
  // Sends a player slot definition for the id and answers the slot to use.
  std::uint8_t define_player(PlayerId id);

 private:
  bool read_some(std::chrono::milliseconds timeout);
  void take(const Received& r);

  asio::io_context io_;
  asio::ip::tcp::socket socket_{io_};
  wire::Bytes in_;
  std::deque<Received> log_;
  std::size_t seen_ = 0;
  wire::PlayerSlotTable players_;
  wire::NameSlotTable names_;
  PlayerId self_;
  bool closed_ = false;
  std::uint8_t next_player_slot_ = 2;
};

}  // namespace cf::server::test
