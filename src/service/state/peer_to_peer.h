#pragma once
// Peer-to-peer messages (a small id and up to sixteen values to one other player, relayed by the
// service) and chat lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/message_table.h"

namespace cf::service {

inline constexpr std::size_t kP2pSlots = 16;

class PeerToPeer final {
 public:
  PeerToPeer(Connection& connection, Errors& errors, ActionQueue& actions)
      : connection_(connection), errors_(errors), actions_(actions) {}
  void register_handlers(MessageTable& messages);

  // More than sixteen values is refused through the error channel, and nothing is sent.
  void orv_p2p_send(int p2p_id, PlayerId target, const std::vector<Value>& values = {});
  void set_argument(std::size_t slot, const Value& value);
  void send(int p2p_id, PlayerId target);
  void forget();

 private:
  Connection& connection_;
  Errors& errors_;
  ActionQueue& actions_;
  std::array<Value, kP2pSlots> slots_{};
  std::size_t count_ = 0;
};

// Chat lines to the service and from it; the received ones reach the chat history through the
// action loop.
class ChatMessages final {
 public:
  ChatMessages(Connection& connection, ActionQueue& actions)
      : connection_(connection), actions_(actions) {}
  void register_handlers(MessageTable& messages);

  void send_message(const std::string& text, std::uint32_t colour);
  void set_mode(bool team_only);

 private:
  Connection& connection_;
  ActionQueue& actions_;
};

}  // namespace cf::service
