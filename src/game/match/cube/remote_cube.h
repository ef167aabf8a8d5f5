#pragma once
// The view of another player: drawn from that player's published variables. It keeps the
// player's knife zone and plays the remote death burst; what it touches it only shows.
#include "game/match/context.h"

namespace cf::match {

class RemoteCube final : public MatchInstance, public service::PlayerFields {
 public:
  double msangle = 0, msxscale = 1;
  int hit = 0, ship = 0, cangot = 0, selected = 0;
  double sprite_number = 0, sprite2 = 0, pararot = 0, parachute = 0;
  int dodie = 0;
  int makeknife = 1;
  InstanceHandle mkf;

  void on_step() override;
  void on_contact(Instance& other) override;
  void on_draw() override;
  void on_destroy() override;

 private:
  double real(const char* variable) const;
};

}  // namespace cf::match
