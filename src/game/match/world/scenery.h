#pragma once
// The moving scenery: the drop ship, the sun and the moon that fade the sky layers and switch the
// ambience, the drifting clouds and the chests' spinning decoration. Nothing here travels.
#include "game/match/context.h"

namespace cf::match {

class DropShip final : public MatchInstance {
 public:
  void on_create() override;
  void on_step() override;

 private:
  EmitterId emitter_;
};

// The sun and the moon: each climbs along the same path and hands over to the other.
class Celestial final : public MatchInstance {
 public:
  void on_create() override;
  void on_step() override;
};

class Clouder final : public MatchInstance {
 public:
  void on_create() override;
};

class Cloud final : public MatchInstance {
 public:
  void on_create() override;
  void on_outside_room() override;
};

class Deco final : public MatchInstance {
 public:
  void on_step() override { image_angle -= 2; }
};

}  // namespace cf::match
