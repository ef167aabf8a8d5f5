#pragma once
// Death and its drops, the kill credit, the victory, the bursts and the quit button.
#include "game/match/context.h"

namespace cf::match {

class Cube;

class Death final {
 public:
  explicit Death(Cube& c) : c_(c) {}
  void die();
  void victory();

 private:
  Cube& c_;
};

// Adds the carried orbs to the shop balance in the save; the other keys stay. A failed write is
// told to the player, and the balance is kept for the next save.
void save_orbs(MatchInstance& from, double orbs);
// The peer-to-peer handler: a kill credit raises "kills".
void on_p2p(MatchService& service, int message);

class Particle final : public MatchInstance {
 public:
  void on_create() override { timer[0] = 10; }
  void on_timer(int index) override {
    if (index == 0) destroy();
  }
};

// diecle (the local player's, which ends the match for him) and diecle2 (a remote player's).
class DeathBurst final : public MatchInstance {
 public:
  double scale = 0.25;
  void on_create() override;
  void on_step() override;
  void on_destroy() override;

 private:
  EmitterId emitter_;
};

class ReturnButton final : public MatchInstance {
 public:
  // Its top-left corner from the view's top-right. The button is drawn 64 px wide, so that it
  // ends clear of the minimap, which starts 263 px from the right edge.
  static constexpr double kFromRight = 330;
  static constexpr double kFromTop = 32;
  void on_create() override { image_speed = 0; }
  void on_step() override;
  void on_mouse(MouseEvent e) override;
};

// Logs out and restarts the game: the end of a match for this player.
void leave_match(MatchInstance& from);
// The quit: the carried orbs saved, then the match left.
void quit_match(MatchInstance& from);

}  // namespace cf::match
