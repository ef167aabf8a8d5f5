#include "game/frontend/box_field.h"

#include "game/frontend/text_box.h"

namespace cf::front {

void BoxField::on_step() {
  ctx().boxes.step(box, engine().input());
  ctx().boxes.click(box, engine().input(), engine().mouse_room(), reach_);
}

void BoxField::on_mouse(MouseEvent e) {
  if (e == MouseEvent::LeftPressed && engine().phone())
    dialog_ = engine().dialogs().get_text_async("", title_);
}

void BoxField::on_dialog(const DialogResult& r) {
  if (r.id == dialog_ && r.ok) ctx().boxes.set(box, r.text);
}

}  // namespace cf::front
