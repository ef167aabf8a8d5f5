#pragma once
// The one connection to the service and the send path. Messages are built one at a time,
// framed into the send buffer and written by the flush at the end of the step. The client
// counts as connected once the service's first data has arrived.
//
// A new connection starts clean: a fresh socket whose first bytes are the connection request.
// A lost connection takes its unsent bytes, its half-received frame and both sides' slot tables
// with it; messages sent after that, like those sent before the first connection, wait and
// follow the next request.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "service/core/actions.h"
#include "service/core/errors.h"
#include "service/core/link.h"
#include "service/core/receiver.h"
#include "service/core/settings.h"
#include "service/core/slot_caches.h"
#include "service/wire/writer.h"

namespace cf::service {

// One outgoing message under construction. Slot definitions its fields need go straight to
// the send buffer, ahead of the message itself.
struct Outgoing {
  wire::Writer& payload;
  wire::Bytes& send_buffer;
  SlotCaches& slots;
};

inline constexpr int kConnectTimeoutMs = 2500;

class Connection final {
 public:
  Connection(Link& link, Host& host, Errors& errors, ActionQueue& actions, Receiver& receiver,
             const ServiceSettings& settings)
      : link_(link),
        host_(host),
        errors_(errors),
        actions_(actions),
        receiver_(receiver),
        settings_(settings) {}

  // Opens the connection unless an attempt is under way or the client is connected.
  void orv_connect();
  // As orv_connect, but to a service on this machine's default port.
  void connect_debug();
  bool connecting() const { return state_ == State::opening || state_ == State::open; }
  bool connected() const { return state_ == State::open && data_seen_; }
  // True once the service accepted the connection request.
  bool accepted() const { return accepted_; }
  void set_accepted() { accepted_ = true; }

  // Builds and frames one message. A field that cannot be expressed (a text too long for its
  // length) or a payload too long for one frame refuses the whole message through the error
  // channel: false, nothing sent.
  bool send(std::uint8_t id, const std::function<void(Outgoing&)>& build);
  bool send(std::uint8_t id) {
    return send(id, [](Outgoing&) {});
  }
  // Writes what waits. False after a failed write or once the service has closed the
  // connection; either queues the disconnected action. What a write does not take is written
  // again in the same flush, until a write takes nothing; that rest waits for the next flush.
  bool flush();

  void on_event(LinkEvent event, wire::BytesView data);

  SlotCaches& slots() { return slots_; }
  std::size_t waiting() const { return send_buffer_.size(); }
  // The bytes a message's payload can take before its buffer must grow.
  std::size_t payload_capacity() const { return scratch_.capacity(); }
  std::int64_t last_attempt_ms() const { return last_attempt_ms_; }

 private:
  enum class State : std::uint8_t { idle, opening, open, lost };
  void try_next();
  void lose();

  Link& link_;
  Host& host_;
  Errors& errors_;
  ActionQueue& actions_;
  Receiver& receiver_;
  const ServiceSettings& settings_;
  SlotCaches slots_;
  State state_ = State::idle;
  bool data_seen_ = false;
  bool peer_closed_ = false;  // the service closed the connection; lost at the next flush
  bool accepted_ = false;
  wire::Bytes send_buffer_;
  wire::Bytes scratch_;
  std::vector<std::pair<std::string, std::uint16_t>> attempts_;
  std::size_t next_attempt_ = 0;
  std::string_view failure_line_;
  bool debug_attempt_ = false;
  std::int64_t last_attempt_ms_ = 0;
};

}  // namespace cf::service
