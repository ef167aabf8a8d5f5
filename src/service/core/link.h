#pragma once
// The client's end of one TCP connection. Each open() is a fresh socket; its outcome and the
// bytes received come back as events through the client.
#include <cstdint>
#include <optional>
#include <string_view>

#include "service/wire/bytes.h"

namespace cf::service {

enum class LinkEvent : std::uint8_t { connected, failed, data, closed };

class Link {
 public:
  virtual ~Link() = default;
  // Starts connecting, dropping any earlier socket.
  virtual void open(std::string_view host, std::uint16_t port, int timeout_ms) = 0;
  // The number of bytes the socket took, or nullopt when the write failed. A write to a closed
  // socket fails; it never raises a signal.
  virtual std::optional<std::size_t> write(wire::BytesView bytes) = 0;
  virtual void close() = 0;
};

}  // namespace cf::service
