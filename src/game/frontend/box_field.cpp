#include "game/frontend/box_field.h"

#include "game/frontend/text_box.h"

namespace cf::front {

void BoxField::on_step() {
  ctx().boxes.step(box, engine().input());
  // A press on a service window over the box is the window's alone.
  if (!engine().pointer_covered())
    ctx().boxes.click(box, engine().input(), engine().mouse_room(), reach_);
  // The box as drawn is what a player touches: the owner, which never draws its own picture,
  // takes a shape that covers it (every box stands centred on its owner).
  const TextBox& b = ctx().boxes[box];
  const SpriteDef* s = engine().assets().sprite(sprite);
  if (s != nullptr && b.width > 0 && s->width > 0 && s->height > 0) {
    image_xscale = (b.width + reach_) / s->width;
    image_yscale = (b.height + reach_) / s->height;
  }
}

void BoxField::on_mouse(MouseEvent e) {
  if (e == MouseEvent::LeftPressed && engine().phone())
    dialog_ = engine().dialogs().get_text_async("", title_);
}

void BoxField::on_dialog(const DialogResult& r) {
  if (r.id == dialog_ && r.ok) ctx().boxes.set(box, r.text);
}

}  // namespace cf::front
