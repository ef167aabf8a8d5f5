/*
 * Runs the short-lived marks that projectiles leave behind. Their creator makes them first and
 * sets their direction afterwards, so most start hidden and take their angle and mirroring in
 * their first step, which also shows them. Flashes and explosions sound through an emitter of
 * their own, which they hand back when destroyed.
 */
#include "game/match/projectiles/effects.h"

#include <array>
#include <cmath>

#include "game/common/sounds.h"

namespace cf::match {

namespace {
// Brings an angle into 0 up to 360; fmod keeps the sign, hence the added turn: -90 becomes 270,
// and 450 becomes 90.
double wrap(double a) {
  return std::fmod(std::fmod(a, 360) + 360, 360);
}
}  // namespace

void HitFlash::on_create() {
  static constexpr std::array tints{Colour(16777215), Colour(255), Colour(8421504)};
  // The bound counts as a possible result: 2 picks among three tints, 4 among five sounds.
  image_blend = tints[static_cast<std::size_t>(rng().integer(2))];
  image_speed = 0;
  visible = false;
  static constexpr std::array player_hits{"s_player_hit1", "s_player_hit2", "s_player_hit3",
                                          "s_player_hit4", "s_player_hit5"};
  static constexpr std::array solid_hits{"s_solid_hit1", "s_solid_hit2", "s_solid_hit3"};
  // Stays empty for spellhit, which then gets no emitter; the spell plays its own impact sound.
  SoundId s;
  if (kind() == kinds::hit_flash)
    s = sounds::id_of(player_hits[static_cast<std::size_t>(rng().integer(4))]);
  else if (kind() == kinds::hitthings)
    s = sounds::id_of(solid_hits[static_cast<std::size_t>(rng().integer(2))]);
  if (s) {
    emitter_ = engine().audio().emitter_create();
    engine().audio().emitter_position(emitter_, x, y);
    engine().audio().play_on(emitter_, s, 1, false);
  }
}

void HitFlash::on_step() {
  image_speed = 1;
  visible = true;
  image_angle = motion.direction();
  image_yscale = mirror_for(wrap(image_angle));
}

void HitFlash::on_destroy() {
  if (emitter_) engine().audio().emitter_free(emitter_);
}

void DamageNumber::on_create() {
  image_speed = 0;
  image_index = 0;
  timer[0] = 20;
  motion.set_speed(0);
  visible = false;
}

void DamageNumber::on_step() {
  image_angle = motion.direction();
  const bool left = mirror_for(wrap(image_angle)) < 0;
  image_yscale = left ? -1 : 1;
  // The fifteen has no turned frame of its own: facing left it is only flipped.
  image_index = left && kind() != kinds::damage15 ? 1 : 0;
  visible = true;
}

void Explosion::on_create() {
  // The rocket sets the direction after creation, so explo2 waits a step; the grenade's explosion
  // needs none and shows at once.
  if (kind() == kinds::explo2) {
    motion.set_speed(0);
    visible = false;
  }
  emitter_ = engine().audio().emitter_create();
  engine().audio().emitter_position(emitter_, x, y);
  engine().audio().play_on(emitter_, sounds::id_of("s_blast"), 1, false);
}

void Explosion::on_step() {
  if (kind() == kinds::explo2) {
    image_angle = motion.direction();
    image_yscale = mirror_for(wrap(image_angle));
    visible = true;
  }
  engine().audio().emitter_position(emitter_, x, y);
}

void Explosion::on_destroy() {
  // No check is needed, as on_create makes the emitter for both kinds.
  engine().audio().emitter_free(emitter_);
}

}  // namespace cf::match
