#pragma once
// The cube in the world (parachute, body, held item, hand) and the HUD on the GUI layer.
namespace cf {
class Draw;
}

namespace cf::match {

class Cube;
struct MatchContext;

// The held item as the cube and the remote views draw it.
void draw_held(Draw& d, int code, double x, double y, double angle, double mirror, bool own);

class Hud final {
 public:
  explicit Hud(Cube& c) : c_(c) {}
  void draw_world();
  void draw_gui();

 private:
  Cube& c_;
};

}  // namespace cf::match
