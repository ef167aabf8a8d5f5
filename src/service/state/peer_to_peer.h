#pragma once
// Peer-to-peer messages (a small id and up to sixteen values to one other player, relayed by the
// service) and chat lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/host.h"
#include "service/core/message_table.h"
#include "service/core/windows.h"
#include "service/state/other_players.h"
#include "service/state/scene.h"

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

inline constexpr std::int64_t kChatSenderServer = 65535;
inline constexpr std::int64_t kChatSenderUnnamed = 65534;

class Chat final {
 public:
  Chat(Connection& connection, Host& host, ActionQueue& actions, Callbacks& callbacks,
       Windows& windows, const OtherPlayers& others, Scene& scene, const KindId& other_object,
       const bool& simple_mode)
      : connection_(connection),
        host_(host),
        actions_(actions),
        callbacks_(callbacks),
        windows_(windows),
        others_(others),
        scene_(scene),
        other_object_(other_object),
        simple_mode_(simple_mode) {}
  void register_handlers(MessageTable& messages);
  void register_actions(ActionQueue& actions);

  void send_message(const std::string& text, std::uint32_t colour);
  void set_mode(bool team_only);

 private:
  void on_line(const ActionRecord& r);

  Connection& connection_;
  Host& host_;
  ActionQueue& actions_;
  Callbacks& callbacks_;
  Windows& windows_;
  const OtherPlayers& others_;
  Scene& scene_;
  const KindId& other_object_;
  const bool& simple_mode_;
};

}  // namespace cf::service
