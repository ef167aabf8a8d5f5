#pragma once
// Chat lines from the service: the chat message queues the chat action, whose effect in the
// action loop appends the line to the history and runs the game's chat-receive script.
#include <cstdint>
#include <functional>
#include <string>

#include "service/client.h"
#include "ui/windows/service_windows.h"

namespace cf::windows {

// The name that the client holds for a player; "" for one it does not know.
using PlayerName = std::function<std::string(PlayerId)>;

void attach_chat_reception(service::Client& client, service::Host& host, ServiceWindows& windows,
                           PlayerName name_of);

}  // namespace cf::windows
