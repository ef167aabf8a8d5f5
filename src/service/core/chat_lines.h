#pragma once
// Received chat lines: each goes to the chat history (whose newest line the windows highlight)
// with its sender's name, then to the game's chat-receive callback.
#include <functional>
#include <string>

#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/host.h"
#include "service/core/windows.h"
#include "service/wire/player_id.h"

namespace cf::service {

inline constexpr std::int64_t kChatSenderServer = 65535;
inline constexpr std::int64_t kChatSenderUnnamed = 65534;

class ChatLines final {
 public:
  ChatLines(Host& host, Windows& windows, Callbacks& callbacks, const bool& simple_mode)
      : host_(host), windows_(windows), callbacks_(callbacks), simple_mode_(simple_mode) {}
  void register_actions(ActionQueue& actions);

  // Registration points of the other-player feature: a player's "name" variable ("" when the
  // client holds no record), and, in simple mode, the line shown over the sender's instance.
  std::function<std::string(PlayerId)> player_name;
  std::function<void(PlayerId, const std::string& text, std::uint32_t colour)> show_over_sender;

 private:
  void on_chat(const ActionRecord& record);

  Host& host_;
  Windows& windows_;
  Callbacks& callbacks_;
  const bool& simple_mode_;
};

}  // namespace cf::service
