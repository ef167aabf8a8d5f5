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
  // Makes (or remakes) the stick with a given number, at rest.
  void set(int stick, Vec2 centre, double radius);
  double direction(int stick) const;  // degrees, 0 while untouched
  double amount(int stick) const;     // 0..1
  double x_axis(int stick) const;     // -1 (full left) .. 1 (full right), 0 at rest
  bool held(int stick) const;
  bool pressed(int stick) const;   // taken by a finger in this frame
  bool released(int stick) const;  // let go in this frame
  const std::vector<Stick>& sticks() const { return sticks_; }
  void update(const Input& input);  // run by the engine after input

 private:
  struct Edge {
    bool pressed = false, released = false;
  };
  const Stick* get(int stick) const;
  std::vector<Stick> sticks_;
  std::vector<Edge> edges_;
};

}  // namespace cf
