#include "service/core/receiver.h"

#include <string>

#include "service/wire/frame.h"

namespace cf::service {

int Receiver::dispatch_all() {
  // A handler may log out and so reset the connection's state; it must not cut the bytes
  // being walked, so they are taken out first.
  const wire::Bytes bytes = std::move(buffer_);
  buffer_.clear();
  const unsigned generation = generation_;
  wire::FrameCutter cutter(bytes);
  int count = 0;
  while (const auto cut = cutter.next()) {
    if (cut->empty) {
      errors_.debug("Dropped a frame of length 0");
      continue;
    }
    dispatch(cut->frame.id, cut->frame.payload, cut->frame.length);
    ++count;
  }
  const wire::BytesView rest = cutter.rest();
  // A connection lost during dispatch takes its half-received frame with it.
  if (!rest.empty() && generation == generation_) {
    errors_.debug("Bytes left: " + std::to_string(rest.size()));
    buffer_.insert(0, rest);
  }
  return count;
}

void Receiver::dispatch(std::uint8_t id, wire::BytesView payload, std::uint32_t length) {
  const MessageTable::Handler* handler = table_.find(id);
  if (handler == nullptr) {
    if (errors_.shown()) {
      errors_.debug("Unknown mid: " + std::to_string(id) + "; Size: " + std::to_string(length));
    }
    return;
  }
  wire::Reader reader(payload);
  (*handler)(id, reader);
  if (!reader.ok()) {
    errors_.debug("Dropped a short frame: mid " + std::to_string(id) +
                  "; Size: " + std::to_string(length));
  }
}

}  // namespace cf::service
