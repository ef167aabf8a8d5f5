/*
 * Turns a queued chat action into a history line, then the line over the sender, then the
 * callback. Argument 0 is the colour and argument 1 the text; missing ones become 0 and "".
 */
#include "service/core/chat_lines.h"

#include "service/core/whole_number.h"
namespace cf::service {

void ChatLines::register_actions(ActionQueue& actions) {
  actions.on(action::kChat, [this](const ActionRecord& r) { on_chat(r); });
}

void ChatLines::on_chat(const ActionRecord& r) {
  const auto colour = clamped_whole<std::uint32_t>(r.args.empty() ? 0.0 : r.args[0].value.number());
  const std::string text = r.args.size() > 1 ? to_display(r.args[1].value) : std::string();
  ChatLine line;
  line.time_ms = host_.millis();
  line.text = text;
  line.colour = colour;
  line.sender = r.from;
  // Neither reserved id is looked up as a player; 65534 leaves the sender's name empty.
  if (r.from == kChatSenderServer) {
    line.sender_name = "SERVER";
  } else if (r.from != kChatSenderUnnamed && player_name) {
    line.sender_name = player_name(PlayerId(r.from));
  }
  windows_.append_chat(std::move(line));
  if (simple_mode_ && show_over_sender) show_over_sender(PlayerId(r.from), text, colour);
  callbacks_.run(Callback::chat_receive, {Value(static_cast<double>(r.from)), Value(text),
                                          Value(static_cast<double>(colour))});
}

}  // namespace cf::service
