#pragma once
// The front end's button look: a left press over it draws it at 1.1 times its size, a left
// release anywhere returns it to size 1, and a left release over it runs its action.
#include <functional>
#include <string>

#include "game/frontend/context.h"

namespace cf::front {

class Button : public FrontInstance {
 public:
  void on_mouse(MouseEvent e) override;
  void on_draw() override;
  std::string label;  // drawn over the picture in the game's font
  double label_dx = 0, label_dy = 0;

 protected:
  virtual void act() = 0;
  bool pressed() const { return pressed_; }

 private:
  bool pressed_ = false;
};

// A button whose action is given when its kind is registered.
class ActionButton final : public Button {
 public:
  using Action = std::function<void(ActionButton&)>;
  void configure(std::string text, Action action) {
    label = std::move(text);
    action_ = std::move(action);
  }

 protected:
  void act() override {
    if (action_) action_(*this);
  }

 private:
  Action action_;
};

// Draws centred text in a font and colour, and puts the alignment back.
void centred_text(Draw& d, double x, double y, std::string_view text, FontId font, Colour c);

}  // namespace cf::front
