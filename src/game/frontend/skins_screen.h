#pragma once
// The skins screen: the owned cube skins ten at a time and the parachutes three at a time, the
// page buttons, and a preview of the player wearing the chosen skins.
#include "game/frontend/button.h"

namespace cf::front {

class SkinSlot final : public FrontInstance {
 public:
  void on_create() override;
  void on_step() override;
  void on_mouse(MouseEvent e) override;
  int index = 1;  // 1..10 cubes, 1..3 parachutes
  bool parachute = false;
};

class PageButton final : public Button {
 public:
  void on_create() override;
  int delta = 10;
  bool parachute = false;

 protected:
  void act() override;
};

class Preview final : public FrontInstance {
 public:
  void on_create() override;
  void on_draw() override;

 private:
  std::string name_;
};

}  // namespace cf::front
