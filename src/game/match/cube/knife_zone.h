#pragma once
// The knife's reach: the own zone follows the cube and hurts nobody here; a remote zone is kept
// by that player's view and carries the player as its owner.
#include "game/match/context.h"

namespace cf::match {

class KnifeZone final : public OwnedMatchInstance {
 public:
  void on_step() override;
};

}  // namespace cf::match
