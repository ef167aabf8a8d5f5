/*
 * Answers room, view and input queries from the running engine and draws text for the windows and
 * the chat. The two text calls save the current alignment, set their own and put the old one back,
 * so drawing code that runs later is unaffected. A free function turns the last chat messages of
 * one instance kind into bubbles.
 */
#include "ui/windows/engine_screen.h"

#include "service/state/fields.h"
#include "ui/layout/platform_input.h"

namespace cf::windows {

Vec2 EngineScreen::room_size() const {
  const Room& room = engine_.room();
  return {static_cast<double>(room.width), static_cast<double>(room.height)};
}

Rect EngineScreen::view(int v) const {
  // An index outside 0 to kViewCount - 1 gives a default Rect instead of a read past the views.
  if (v < 0 || v >= kViewCount) return {};
  return engine_.room().views[static_cast<std::size_t>(v)].area;
}

layout::FrameInput EngineScreen::frame_input() {
  return layout::read_frame_input(engine_.input(), engine_.mouse_room());
}

void EngineScreen::text(double x, double y, std::string_view s, double width, double yscale) {
  Draw& d = engine_.draw();
  const HAlign h = d.halign();
  const VAlign v = d.valign();
  d.set_halign(HAlign::Left);
  d.set_valign(VAlign::Top);
  d.text_ext_transformed(x, y, s, -1, width, 1, yscale, 0);
  d.set_halign(h);
  d.set_valign(v);
}

void EngineScreen::text_centred(double x, double y, std::string_view s) {
  Draw& d = engine_.draw();
  const HAlign h = d.halign();
  const VAlign v = d.valign();
  d.set_halign(HAlign::Center);
  d.set_valign(VAlign::Middle);
  d.text(x, y, s);
  d.set_halign(h);
  d.set_valign(v);
}

std::vector<ChatBubble> chat_bubbles(const Engine& engine, KindId other_player) {
  std::vector<ChatBubble> out;
  if (!other_player.valid()) return out;
  for (Instance* inst : engine.all(other_player)) {
    const auto* f = dynamic_cast<const service::PlayerFields*>(inst);
    // The cast gives null for an instance without PlayerFields; it is skipped like one with no
    // message yet.
    if (f == nullptr || f->last_chat_message.empty()) continue;
    // The point is 4 above the top of the bounding box: with y1 = 100 the bubble's lower edge
    // stands at 96.
    out.push_back({inst->x, inst->bbox().y1 - 4, f->last_chat_message, f->last_chat_time});
  }
  return out;
}

}  // namespace cf::windows
