#include "service/core/message_table.h"

#include <stdexcept>
#include <string>

#include "service/wire/message_ids.h"

namespace cf::service {

void MessageTable::on(std::uint8_t id, Handler handler) {
  if (!wire::sent_by_service(id)) {
    throw std::logic_error("message " + std::to_string(id) + " never comes from the service");
  }
  if (handlers_[id]) throw std::logic_error("message " + std::to_string(id) + " has two handlers");
  handlers_[id] = std::move(handler);
}

void MessageTable::on_range(std::uint8_t first, std::uint8_t last, const Handler& handler) {
  for (int id = first; id <= last; ++id)
    on(static_cast<std::uint8_t>(id), handler);
}

const MessageTable::Handler* MessageTable::find(std::uint8_t id) const {
  return handlers_[id] ? &handlers_[id] : nullptr;
}

}  // namespace cf::service
