#pragma once
// Walking, ramp slides, jumps, the ship, the parachute, gravity and rolling.
namespace cf {
class Instance;
}

namespace cf::match {

class Cube;

class Movement final {
 public:
  explicit Movement(Cube& c) : c_(c) {}
  void move_right();
  void move_left();
  void jump(bool keep_momentum);
  void stop_slide();
  void leave_ship();
  void touch(Instance& other);  // floors, ramps, jump orbs, jump pads
  void gravity_step();
  void roll_step();

 private:
  void dust(double px, double dlo, double dhi);
  Cube& c_;
};

}  // namespace cf::match
