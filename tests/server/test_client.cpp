/*
 * Plays a game client over a real TCP connection: a request is framed and written, and its reply
 * is then looked for among the messages received. Each message passes through take, which updates
 * the slot tables and the own id before adding it to log_. wait_until walks log_ with the cursor
 * seen_ and moves past whatever it examines, matching or not, so the order of waits in a test
 * matters. Nothing reads in the background: bytes leave the socket only during a wait or
 * closed_within, so a test that does neither acts as a receiver that has stopped reading.
 */
#include "test_client.h"

#include "platform/blocking_socket.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"
#include "service/wire/reader.h"
#include "service/wire/sha512.h"
#include "service/wire/writer.h"

namespace cf::server::test {

namespace msg = wire::msg;

TestClient::TestClient(std::uint16_t port) : TestClient(port, Opening{}) {}

TestClient::TestClient(std::uint16_t port, const Opening& opening) {
  socket_.open(asio::ip::tcp::v4());
  // Port 0 lets the system pick a free port, while the address decides where the server sees the
  // client coming from.
  socket_.bind({asio::ip::make_address(opening.from), 0});
  blocking::connect(socket_, {asio::ip::make_address("127.0.0.1"), port});
  // No answer is awaited, so the constructor may return before the server has handled these bytes.
  send_raw(opening.first ? *opening.first : wire::encode_connect_request(wire::ConnectRequest{}));
}

void TestClient::send(std::uint8_t id, const wire::Bytes& payload) {
  wire::Bytes frame;
  wire::append_frame(frame, id, payload);
  send_raw(frame);
}

void TestClient::send_raw(const wire::Bytes& bytes) {
  // Reads leave the socket non-blocking; a write that fills the kernel's buffer must wait.
  asio::error_code ec;
  socket_.non_blocking(false, ec);
  // The error is not passed on: a test learns that the connection is gone from a later read.
  blocking::write(socket_, asio::buffer(bytes), ec);
}

// The tables hold the latest definitions. A slot byte from an older logged message is therefore
// looked up by the slot's present meaning, which may have changed since.
void TestClient::take(const Received& r) {
  wire::Reader rd(r.payload);
  if (r.id >= msg::kNameSlotFirst && r.id <= msg::kNameSlotLast) {
    const std::uint8_t slot = rd.u8();
    // Read in a statement of its own, because the type byte follows the name and the order in
    // which call arguments are evaluated is not fixed.
    std::string name = rd.string();
    names_.define(static_cast<wire::VariableKind>(r.id - msg::kNameSlotFirst), slot,
                  std::move(name), rd.u8());
  } else if (r.id == msg::kPlayerSlot) {
    const std::uint8_t slot = rd.u8();
    players_.define(slot, rd.id64());
  } else if (r.id == msg::kSelfId) {
    self_ = rd.id64();
  }
  log_.push_back(r);
}

// True means that bytes arrived, even if they complete no frame. False means a timeout or a closed
// connection, and closed_ tells which.
bool TestClient::read_some(std::chrono::milliseconds timeout) {
  if (closed_) return false;
  char buf[65536];
  socket_.non_blocking(true);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    asio::error_code ec;
    const std::size_t n = socket_.read_some(asio::buffer(buf), ec);
    if (!ec) {
      in_.append(buf, n);
      break;
    }
    // Any other error counts as closed, the orderly end of the stream included.
    if (ec != asio::error::would_block) {
      closed_ = true;
      return false;
    }
    // Checked after the attempt to read, so even a timeout of 0 takes what is already there.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  wire::FrameCutter cutter(in_);
  while (auto cut = cutter.next()) {
    if (!cut->empty) take({cut->frame.id, wire::Bytes(cut->frame.payload)});
  }
  // An incomplete frame at the end stays in in_ and is completed by a later read.
  in_.erase(0, cutter.consumed());
  return true;
}

std::optional<Received> TestClient::wait_until(const std::function<bool(const Received&)>& match,
                                               std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Messages already logged are examined before the time is checked, so they can still match
    // after the connection has closed.
    while (seen_ < log_.size()) {
      const Received& r = log_[seen_++];
      if (match(r)) return r;
    }
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::milliseconds(0)) return std::nullopt;
    if (!read_some(std::chrono::duration_cast<std::chrono::milliseconds>(left)) && closed_) {
      return std::nullopt;
    }
  }
}

std::optional<Received> TestClient::wait_for(std::uint8_t id, std::chrono::milliseconds timeout) {
  return wait_until([id](const Received& r) { return r.id == id; }, timeout);
}

// Reads on while waiting, since the end of the stream shows only after the data before it. What
// arrives is logged without moving seen_, so a later wait can still find it.
bool TestClient::closed_within(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!closed_ && std::chrono::steady_clock::now() < deadline) {
    read_some(std::chrono::milliseconds(20));
  }
  return closed_;
}

void TestClient::close() {
  asio::error_code ec;
  socket_.close(ec);
  closed_ = true;
}

namespace {
// Gives 0 for success, the reason byte for a refusal and -1 when no reply came: status 1 becomes
// 0, and any other status followed by 7 becomes 7.
int login_result(TestClient& c) {
  const auto reply = c.wait_for(msg::kLoginReply);
  if (!reply) return -1;
  wire::Reader r(reply->payload);
  const std::uint8_t status = r.u8();
  return status == 1 ? 0 : r.u8();
}
}  // namespace

int TestClient::login_guest(const std::string& name) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(0);
  w.string(name);
  send(msg::kLogin, p);
  return login_result(*this);
}

int TestClient::login(const std::string& name, const std::string& password,
                      const std::string& salt_a) {
  send_login(name, password, salt_a);
  return login_result(*this);
}

void TestClient::send_login(const std::string& name, const std::string& password,
                            const std::string& salt_a) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(1);
  w.string(name);
  w.string(wire::orv_sha512(password + salt_a));
  // The length goes out as one byte, so a password of 300 characters would be announced as 44.
  w.u8(static_cast<std::uint8_t>(password.size()));
  w.string(wire::orv_sha512(password + name + "b"));
  send(msg::kLogin, p);
}

int TestClient::register_account(const std::string& name, const std::string& password,
                                 const std::string& again, const std::string& mail) {
  wire::Bytes p;
  wire::Writer w(p);
  w.string(name);
  w.string(password);
  w.string(again);
  w.string(mail);
  send(msg::kRegister, p);
  const auto reply = wait_for(msg::kRegisterReply);
  // The cast keeps a high byte positive: 255 stays 255 and is not mistaken for the -1 of a missing
  // reply.
  return reply ? static_cast<std::uint8_t>(reply->payload[0]) : -1;
}

// Also serves tests as a round trip, to show that the server still answers this client. The name
// repeated in the reply is skipped unchecked.
std::int32_t TestClient::has_account(const std::string& name) {
  wire::Bytes p;
  wire::Writer(p).string(name);
  send(msg::kHasAccount, p);
  const auto reply = wait_for(msg::kHasAccountReply);
  if (!reply) return -1;
  wire::Reader r(reply->payload);
  r.string();
  return r.s32();
}

void TestClient::set_variable(const std::string& name, double value) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(1);
  w.string(name);
  w.f64(value);
  send(msg::kPlayerVariable, p);
}

std::uint8_t TestClient::define_player(PlayerId id) {
  // Each call takes a new slot, even for a player defined before, and the one-byte counter wraps
  // after 255.
  const std::uint8_t slot = next_player_slot_++;
  wire::Bytes frame;
  wire::append_player_slot_definition(frame, slot, id);
  send_raw(frame);
  return slot;
}

}  // namespace cf::server::test
