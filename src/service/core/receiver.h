#pragma once
// The receive buffer: bytes appended as they arrive, cut into whole frames once a step and
// dispatched in arrival order; a partial frame waits at the front for the rest.
#include "service/core/errors.h"
#include "service/core/message_table.h"
#include "service/wire/bytes.h"

namespace cf::service {

class Receiver final {
 public:
  Receiver(const MessageTable& table, Errors& errors) : table_(table), errors_(errors) {}

  void append(wire::BytesView bytes) { buffer_.append(bytes); }
  // Dispatches every whole frame held; returns the number dispatched.
  int dispatch_all();
  // Drops a half-received frame, for a new connection.
  void reset() {
    buffer_.clear();
    ++generation_;
  }
  std::size_t held() const { return buffer_.size(); }

 private:
  void dispatch(std::uint8_t id, wire::BytesView payload, std::uint32_t length);

  const MessageTable& table_;
  Errors& errors_;
  wire::Bytes buffer_;
  unsigned generation_ = 0;
};

}  // namespace cf::service
