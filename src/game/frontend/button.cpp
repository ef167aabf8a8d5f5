#include "game/frontend/button.h"

#include "game/frontend/art.h"

namespace cf::front {

void Button::on_mouse(MouseEvent e) {
  switch (e) {
    case MouseEvent::LeftPressed:
      pressed_ = true;
      image_xscale = image_yscale = 1.1;
      break;
    case MouseEvent::GlobalLeftReleased:
      pressed_ = false;
      image_xscale = image_yscale = 1;
      break;
    case MouseEvent::LeftReleased:
      pressed_ = false;
      image_xscale = image_yscale = 1;
      act();
      break;
    default:
      break;
  }
}

void Button::on_draw() {
  image_index = pressed_ ? 1 : 0;
  draw_self();
  if (label.empty()) return;
  // The face's letters sit low in their line: lifted, a label over the button stands in the
  // middle of it. A label beside or above its button stands exactly at its offset.
  const double face_lift = label_dy == 0 ? 4 : 0;
  centred_text(engine().draw(), x + label_dx,
               y + label_dy - face_lift - (pressed_ ? label_lift_pressed : 0), label, art::pusab,
               colours::white);
}

void centred_text(Draw& d, double x, double y, std::string_view text, FontId font, Colour c) {
  d.set_font(font);
  d.set_colour(c);
  d.set_halign(HAlign::Center);
  d.set_valign(VAlign::Middle);
  d.text(x, y, text);
  d.set_halign(HAlign::Left);
  d.set_valign(VAlign::Top);
}

}  // namespace cf::front
