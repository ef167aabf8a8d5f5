#pragma once
// What the windows and the chat need of the engine: the room and its views, the frame's input
// and typed text, and the few drawing calls of the chat box. EngineScreen serves it.
#include <string>
#include <string_view>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/ids.h"
#include "ui/layout/frame_input.h"

namespace cf::windows {

class Screen {
 public:
  virtual ~Screen() = default;

  virtual Vec2 room_size() const = 0;
  // View v's area in the room (x1, y1, x2, y2).
  virtual Rect view(int v) const = 0;
  // The view whose drawing pass runs now; -1 outside one.
  virtual int drawing_view() const = 0;
  virtual layout::FrameInput frame_input() = 0;
  virtual std::string& typed_text() = 0;
  // Appends to the typed text, as typing on the keyboard does.
  virtual void type_text(std::string_view s) { typed_text() += s; }
  // Whether the key of that virtual key code went down this frame.
  virtual bool key_pressed(int key_code) const = 0;

  // Drawing for the chat box, in room coordinates; text is drawn from its top-left corner.
  virtual void set_font(FontId f) = 0;
  virtual void set_colour(Colour c) = 0;
  virtual void set_alpha(double a) = 0;
  virtual void rectangle(double x1, double y1, double x2, double y2, bool outline) = 0;
  virtual void text(double x, double y, std::string_view s, double width, double yscale) = 0;
  virtual double text_height(std::string_view s, double width) = 0;
  virtual void text_centred(double x, double y, std::string_view s) = 0;
  virtual double text_width(std::string_view s) = 0;
};

}  // namespace cf::windows
