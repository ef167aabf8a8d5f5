/*
 * Keeps at most one socket open for the client and turns the engine's events for it into link
 * events.
 */
#include "service/net_link.h"

namespace cf::service {

void NetLink::open(std::string_view host, std::uint16_t port, int timeout_ms) {
  // Closing first keeps the earlier socket from being left open when socket_ is overwritten.
  close();
  socket_ = engine_.net().connect(host, port, timeout_ms);
  // The owner is read only here, so set_owner must come before open.
  engine_.set_socket_owner(socket_, owner_);
}

std::optional<std::size_t> NetLink::write(wire::BytesView bytes) {
  if (!socket_.valid() || !engine_.net().send(socket_, bytes)) return std::nullopt;
  // The engine's socket keeps what the system does not take yet and sends it as it can.
  return bytes.size();
}

void NetLink::close() {
  if (!socket_.valid()) return;
  engine_.net().close(socket_);
  // With the id cleared, a second close does nothing and late events of the old socket no longer
  // match in translate.
  socket_ = SocketId();
}

std::optional<LinkEvent> NetLink::translate(SocketId socket, const NetworkEvent& event) const {
  if (socket != socket_) return std::nullopt;
  switch (event.type) {
    case NetworkEvent::Type::Connected:
      return LinkEvent::connected;
    case NetworkEvent::Type::ConnectFailed:
      return LinkEvent::failed;
    case NetworkEvent::Type::Data:
      return LinkEvent::data;
    case NetworkEvent::Type::Disconnected:
      return LinkEvent::closed;
  }
  return std::nullopt;
}

}  // namespace cf::service
