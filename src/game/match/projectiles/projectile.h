#pragma once
// What every projectile shares: it is made invisible and shows from its first step, turns to its
// direction with the mirror rule, carries its own emitter and its maker. It never touches its
// maker's cube, nor that player's view on the other clients.
#include "game/match/context.h"

namespace cf::match {

class Projectile : public OwnedMatchInstance {
 public:
  // The start of a shot: hidden until its first step, with its own emitter; timer 0 sounds the
  // shot in the next step.
  void on_create() override;
  bool accepts_contact(const Instance& other) const override;
  // Punches: 1 until the punch has touched something on this client.
  int dohit = 1;
  EmitterId shoot;

 protected:
  void start_emitter();
  void play(SoundId s);
  // The common step: angle, mirror, visibility, emitter.
  void turn_and_show(bool mirror = true);
  void on_destroy() override;
  bool is_solid(const Instance& other) const;
  // An effect at the projectile with its angle as direction.
  Instance* effect(KindId kind);
};

class Bullet final : public Projectile {
 public:
  void on_timer(int index) override;
  void on_step() override;
  void on_contact(Instance& other) override;
  void on_outside_room() override;
  void on_destroy() override;
};

// The kunai and the shuriken pass through cubes.
class Thrown final : public Projectile {
 public:
  void on_timer(int index) override;
  void on_step() override;
  void on_contact(Instance& other) override;
  void on_outside_room() override { destroy(); }
};

class Spell final : public Projectile {
 public:
  void on_create() override;
  void on_timer(int index) override;
  void on_step() override;
  void on_contact(Instance& other) override;
  void on_outside_room() override { destroy(); }
};

class Punch final : public Projectile {
 public:
  void on_create() override;
  void on_step() override { turn_and_show(); }
  void on_contact(Instance& other) override;
  void on_animation_end() override { destroy(); }
  void on_outside_room() override { destroy(); }
};

class Grenade final : public Projectile {
 public:
  int tiempo = 3, tmp = 0;
  void on_create() override;
  void on_step() override;
  void on_contact(Instance& other) override;
  void on_outside_room() override { destroy(); }
  void on_draw() override;
};

class Rocket final : public Projectile {
 public:
  EmitterId misi, misile;
  void on_create() override;
  void on_step() override;
  void on_contact(Instance& other) override;
  void on_outside_room() override { destroy(); }
  void on_destroy() override;

 private:
  void explode();
};

}  // namespace cf::match
