#pragma once
// The client's Link over the engine's sockets. Each open is a fresh socket, owned by the
// controller instance that receives its events; events of an earlier socket are not passed on.
#include <optional>

#include "platform/engine.h"
#include "service/core/link.h"

namespace cf::service {

class NetLink final : public Link {
 public:
  explicit NetLink(Engine& engine) : engine_(engine) {}
  // The instance whose network events reach the client.
  void set_owner(InstanceHandle owner) { owner_ = owner; }

  void open(std::string_view host, std::uint16_t port, int timeout_ms) override;
  std::optional<std::size_t> write(wire::BytesView bytes) override;
  void close() override;

  // The client's view of an engine network event; nothing for another socket's.
  std::optional<LinkEvent> translate(SocketId socket, const NetworkEvent& event) const;

 private:
  Engine& engine_;
  InstanceHandle owner_;
  SocketId socket_;
};

}  // namespace cf::service
