#pragma once
#include <vector>

#include "platform/base/geometry.h"

namespace cf {

class Input;
// The on-screen joystick of the phone controls: sticks that follow a touch point.
class Joystick {
 public:
  struct Stick {
    Vec2 centre;
    double radius = 0;
    int touch = -1;  // the touch device holding it, -1 none
    Vec2 knob;       // offset of the knob from the centre
  };
  int add(Vec2 centre, double radius);  // returns the stick's number, from 1
  double direction(int stick) const;    // degrees, 0 while untouched
  double amount(int stick) const;       // 0..1
  bool held(int stick) const;
  const std::vector<Stick>& sticks() const { return sticks_; }
  void update(const Input& input);  // run by the engine after input

 private:
  std::vector<Stick> sticks_;
};

}  // namespace cf
