#pragma once
// The build pieces (walls, spikes, jump orbs) and the wall blocks of the map. A piece made by a
// press is a ghost that follows the pointer on the 48-pixel grid until the release places it.
#include "game/match/context.h"

namespace cf::match {

class Piece final : public OwnedMatchInstance {
 public:
  int follow = 0;
  double vida = 100;
  bool ghost() const { return image_alpha != 1; }

  void on_step() override;
  void on_mouse(MouseEvent e) override;
  void on_contact(Instance& other) override;
  void on_draw() override;
};

}  // namespace cf::match
