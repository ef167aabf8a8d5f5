#include "ui/windows/client_port.h"

#include "service/wire/message_ids.h"

namespace cf::windows {

void ClientPort::send_chat(std::string_view text, std::uint32_t colour) {
  client_.connection.send(wire::msg::kChat, [&](service::Outgoing& out) {
    out.payload.u32(colour);
    out.payload.string(text);
  });
}

void ClientPort::send_chat_mode(bool team_only) {
  client_.connection.send(wire::msg::kChatMode,
                          [&](service::Outgoing& out) { out.payload.u8(team_only ? 1 : 0); });
}

}  // namespace cf::windows
