/*
 * Adapts the running engine to the Screen interface, mostly by passing calls straight to its input
 * and drawing objects. It keeps no state of its own beyond the engine reference, so answers
 * reflect the engine at the moment of the call.
 */
#pragma once
// The windows' Screen over the running engine: its room, views, input and drawing.
#include <vector>

#include "platform/engine.h"
#include "ui/windows/screen.h"
#include "ui/windows/service_windows.h"

namespace cf::windows {

class EngineScreen final : public Screen {
 public:
  explicit EngineScreen(Engine& engine) : engine_(engine) {}

  Vec2 room_size() const override;
  Rect view(int v) const override;
  // Can be const although it goes through the engine's drawing object: constness does not reach
  // through a reference member.
  int drawing_view() const override { return engine_.draw().view_index(); }
  layout::FrameInput frame_input() override;
  // Hands out a reference to the engine's own buffer, so a clear() by the window code empties the
  // engine's typed text too.
  std::string& typed_text() override { return engine_.input().typed_text(); }
  void type_text(std::string_view s) override { engine_.input().type(s); }
  bool key_pressed(int key_code) const override {
    return engine_.input().key_pressed(static_cast<Key>(key_code));
  }

  void set_font(FontId f) override { engine_.draw().set_font(f); }
  void set_colour(Colour c) override { engine_.draw().set_colour(c); }
  void set_alpha(double a) override { engine_.draw().set_alpha(a); }
  void rectangle(double x1, double y1, double x2, double y2, bool outline) override {
    engine_.draw().rectangle(x1, y1, x2, y2, outline);
  }
  void text(double x, double y, std::string_view s, double width, double yscale) override;
  double text_height(std::string_view s, double width) override {
    return engine_.draw().string_height_ext(s, -1, width);
  }
  void text_centred(double x, double y, std::string_view s) override;
  double text_width(std::string_view s) override { return engine_.draw().string_width(s); }

 private:
  // Not owned; the engine must outlive this object.
  Engine& engine_;
};

// The last chat line of each other-player instance of that kind, above the instance.
std::vector<ChatBubble> chat_bubbles(const Engine& engine, KindId other_player);

}  // namespace cf::windows
