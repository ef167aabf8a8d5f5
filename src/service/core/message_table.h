#pragma once
// Inbound messages are dispatched by id through one table; each feature registers the handlers
// of its own messages. A handler reads all its fields, checks the reader, and only then acts.
#include <array>
#include <cstdint>
#include <functional>

#include "service/wire/reader.h"

namespace cf::service {

class MessageTable final {
 public:
  using Handler = std::function<void(std::uint8_t id, wire::Reader& payload)>;

  // One handler per id; the ids must be ones the service sends.
  void on(std::uint8_t id, Handler handler);
  void on_range(std::uint8_t first, std::uint8_t last, const Handler& handler);
  // Takes an id over from its feature: a test that stands in for the feature.
  void replace(std::uint8_t id, Handler handler) { handlers_[id] = std::move(handler); }
  const Handler* find(std::uint8_t id) const;

 private:
  std::array<Handler, 256> handlers_{};
};

}  // namespace cf::service
