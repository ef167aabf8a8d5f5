#include "ui/windows/chat_reception.h"

#include "service/wire/message_ids.h"

namespace cf::windows {

void attach_chat_reception(service::Client& client, service::Host& host, ServiceWindows& windows,
                           PlayerName name_of) {
  client.messages.on(wire::msg::kChat, [&client](std::uint8_t, wire::Reader& r) {
    const std::uint8_t slot = r.u8();
    const std::int32_t colour = r.s32();
    std::string text = r.string();
    if (!r.ok()) return;
    const PlayerId sender = client.connection.slots().players_in.get(slot);
    client.actions.push(service::ActionRecord{
        service::action::kChat,
        sender.value,
        {{"", Value(std::move(text))}, {"", Value(static_cast<double>(colour))}}});
  });
  client.actions.on(
      service::action::kChat,
      [&client, &host, &windows, name_of = std::move(name_of)](const service::ActionRecord& a) {
        const std::string text = a.args.size() > 0 ? a.args[0].value.text() : "";
        const double colour = a.args.size() > 1 ? a.args[1].value.number() : 0;
        std::string name;
        if (a.from == kChatSenderServer) {
          name = "SERVER";
        } else if (a.from != kChatSenderUnnamed && name_of) {
          name = name_of(PlayerId(a.from));
        }
        windows.append_chat({host.millis(), text, static_cast<std::uint32_t>(colour) & 0xFFFFFFu,
                             a.from, std::move(name)});
        client.callbacks.run(service::Callback::chat_receive,
                             {static_cast<double>(a.from), text, colour});
      });
}

}  // namespace cf::windows
