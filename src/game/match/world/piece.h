#pragma once
// The build pieces (walls, spikes, jump orbs) and the wall blocks of the map. A piece made by a
// press is a ghost that follows the pointer on the 48-pixel grid until the release places it;
// it is one from the press on, so that a release that comes before its first step (a tap whose
// press and release fall in one frame) places it too.
#include "game/match/context.h"

namespace cf::match {

class Piece final : public OwnedMatchInstance {
 public:
  double vida = 100;
  // Made by its press; a placed piece is a new one that never becomes a ghost.
  void make_ghost() { ghost_ = true; }
  bool ghost() const { return ghost_; }

  void on_step() override;
  void on_mouse(MouseEvent e) override;
  void on_contact(Instance& other) override;
  void on_draw() override;

 private:
  // Half-transparent, onto the grid cell under the pointer, in the colour of its distance.
  void follow_pointer();
  bool ghost_ = false;
  bool followed_ = false;  // the ghost has followed the pointer at least once
};

}  // namespace cf::match
