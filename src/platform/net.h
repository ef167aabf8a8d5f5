#pragma once
// TCP sockets over the engine's I/O context, polled between frames on the game's one thread.
// Results arrive as network events for the instance that owns the socket.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ids.h"

namespace cf {

struct NetworkEvent {
  enum class Type : std::uint8_t { Connected, ConnectFailed, Data, Disconnected };
  Type type = Type::Data;
  std::string data;  // Data: the bytes received
};

class Net {
 public:
  Net();
  ~Net();
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  // Resolves and connects without blocking; the outcome arrives as Connected or ConnectFailed
  // within the timeout.
  SocketId connect(std::string_view host, std::uint16_t port, int timeout_ms);
  bool connected(SocketId s) const;
  // Queues bytes; what the socket does not take at once stays queued for the next poll. A write
  // to a closed socket fails (returns false) and never raises a signal.
  bool send(SocketId s, std::string_view bytes);
  std::size_t pending_output(SocketId s) const;
  // Lets pending writes out for at most `linger_ms`, then closes; 0 drops them at once. The
  // default is short, so that a last message (a logout) still leaves.
  static constexpr int kCloseLinger = 500;
  void close(SocketId s, int linger_ms = kCloseLinger);

  // Runs ready I/O and returns the events since the last poll, in order.
  std::vector<std::pair<SocketId, NetworkEvent>> poll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cf
