#pragma once
// Marks of a hit, which stand still where they were made: flashes, damage numbers and the two
// explosions, which also harm what touches them while they last.
#include "game/match/context.h"

namespace cf::match {

// hit_flash, spellhit and hitthings: one run of the animation, with a tint and a sound.
class HitFlash final : public MatchInstance {
 public:
  void on_create() override;
  void on_step() override;
  void on_animation_end() override { destroy(); }
  void on_destroy() override;

 private:
  EmitterId emitter_;
};

// Every damage number shows for 20 steps, turned like its projectile.
class DamageNumber final : public MatchInstance {
 public:
  void on_create() override;
  void on_step() override;
  void on_timer(int index) override {
    if (index == 0) destroy();
  }
};

// explosion (the grenade's, harmful from its creation) and explo2 (the rocket's, from its first
// step). Neither has an owner.
class Explosion final : public MatchInstance {
 public:
  void on_create() override;
  void on_step() override;
  void on_animation_end() override { destroy(); }
  void on_outside_room() override { destroy(); }
  void on_destroy() override;

 private:
  EmitterId emitter_;
};

}  // namespace cf::match
