#pragma once
// An object that shows one of the text boxes: it types into the box and lets a click near it
// take the focus, and on a phone a touch asks for the text through the system's text dialog.
#include <string>
#include <utility>

#include "game/frontend/context.h"

namespace cf::front {

class BoxField : public FrontInstance {
 public:
  void on_step() override;
  void on_mouse(MouseEvent e) override;
  void on_dialog(const DialogResult& r) override;
  int box;

 protected:
  BoxField(int box_id, double reach, std::string title)
      : box(box_id), reach_(reach), title_(std::move(title)) {}

 private:
  double reach_;       // how far from the box a click still focuses it
  std::string title_;  // the text dialog's placeholder
  int dialog_ = -1;
};

}  // namespace cf::front
