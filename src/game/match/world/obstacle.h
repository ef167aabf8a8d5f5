#pragma once
// Walls, trees and rocks lose health to what hits them; a hit they survive gives the shooter orb
// packs, made only on the shooter's own client.
#include "game/match/context.h"

namespace cf::match {

// Applies one step of contact with `other`; true when the obstacle ended.
bool obstacle_hit(MatchInstance& self, double& vida, Instance& other);

// Trees and rocks. Trees stop projectiles; rocks let them through and keep losing health.
class Obstacle final : public MatchInstance {
 public:
  double vida = 100;
  double rot = 0;  // the shadow's angle
  void on_contact(Instance& other) override { obstacle_hit(*this, vida, other); }
  void on_draw() override;
};

// Ground that never breaks: ground and grounder count as floor for all else.
class Ground final : public MatchInstance {
 public:
  void on_create() override;
};

// A floor piece that lasts while it overlaps a tree or a rock.
class FalseFloor final : public MatchInstance {
 public:
  void on_step() override;
};

}  // namespace cf::match
