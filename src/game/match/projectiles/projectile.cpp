/*
 * Moves, shows and ends what players shoot, throw and punch with. A projectile is created hidden,
 * and its step handler turns it along its motion and shows it; most contact handlers ignore a
 * hidden one, so nothing is hit before that first step. The base class owns one emitter, shoot,
 * which follows the projectile and is freed on destruction. Handlers here make sounds, marks and
 * explosions, while the local cube's damage is dealt with elsewhere.
 */
#include "game/match/projectiles/projectile.h"

#include <cmath>

#include "game/common/sounds.h"
#include "game/match/projectiles/projectile_table.h"

namespace cf::match {

// A projectile never touches its own shooter: the local cube is skipped when the owner is this
// player, a remote cube when it is the owner. Anything else is accepted.
bool Projectile::accepts_contact(const Instance& other) const {
  if (other.is_a(kinds::cube)) return owner != service().self_id();
  if (other.is_a(kinds::other_cube)) return player_of(other) != owner;
  return true;
}

// Must run before play, which sends its sound to this emitter.
void Projectile::start_emitter() {
  shoot = engine().audio().emitter_create();
  engine().audio().emitter_position(shoot, x, y);
}

void Projectile::play(SoundId s) {
  engine().audio().play_on(shoot, s, 1, false);
}

void Projectile::turn_and_show(bool mirror) {
  image_angle = motion.direction();
  // The angle is brought into 0 up to 360 before the mirror test, so -170 is judged as 190.
  image_yscale = mirror ? mirror_for(std::fmod(std::fmod(image_angle, 360) + 360, 360)) : 1;
  visible = true;
  if (shoot) engine().audio().emitter_position(shoot, x, y);
}

void Projectile::on_destroy() {
  // Punches and rockets never start this emitter, so it may be unset.
  if (shoot) engine().audio().emitter_free(shoot);
}

bool Projectile::is_solid(const Instance& other) const {
  return other.is_a(kinds::floor) || other.is_a(kinds::ramp1) || other.is_a(kinds::ramp2) ||
         other.is_a(kinds::tree1);
}

void Projectile::on_create() {
  visible = false;
  start_emitter();
  // The sound waits for the timer, since values such as the speed are set after creation and the
  // bullet picks its sound by speed.
  timer[0] = 1;
}

// Uses the angle from the last turn_and_show, so the mark points the way the projectile flew. The
// result is null when nothing could be created.
Instance* Projectile::effect(KindId kind) {
  Instance* e = engine().create(kind, x, y);
  if (e != nullptr) e->motion.set_direction(image_angle);
  return e;
}

// --- bullets ---

void Bullet::on_timer(int index) {
  if (index != 0) return;
  // A received copy's speed has been rounded on the way.
  const long s = std::lround(motion.speed());
  const char* name = s == 15   ? "s_shotgun_shot"
                     : s == 18 ? "s_magnum_shot"
                     : s == 24 ? "s_sniper_shot"
                     : s == 25 ? "s_rifle_shot"
                               : "s_light_shot";
  play(sounds::id_of(name));
}

void Bullet::on_step() {
  turn_and_show();
}

void Bullet::on_contact(Instance& other) {
  if (!visible) return;
  const BulletRow* row = bullet_row(kind());
  if (row == nullptr) return;
  if (is_solid(other)) {
    // The ramps stop just those bullets whose table row says so; the others fly on through without
    // a mark.
    if (other.is_a(kinds::ramp1) && !row->stops_ramp1) return;
    if (other.is_a(kinds::ramp2) && !row->stops_ramp2) return;
    effect(kinds::hitthings);
    destroy();
  } else if (other.is_a(kinds::other_cube)) {
    effect(kinds::hit_flash);
    // The row names the damage number shown for this bullet.
    effect(row->number);
    destroy();
  }
}

void Bullet::on_outside_room() {
  destroy();
}

void Bullet::on_destroy() {
  // Stops the sound by its id, not by this bullet's emitter, so it also falls silent for other
  // bullets playing it.
  if (kind() == kinds::bullet15) engine().audio().stop_all(sounds::id_of("s_airmissile"));
  // The base call frees the emitter; an override that leaves it out would leak one per bullet.
  Projectile::on_destroy();
}

// --- kunai and shuriken ---

void Thrown::on_timer(int index) {
  if (index != 0) return;
  if (kind() == kinds::bkunai)
    play(sounds::id_of("s_kunai_throw"));
  else
    play(sounds::id_of(rng().integer(1) == 0 ? "s_shuriken_throw1" : "s_shuriken_throw2"));
}

void Thrown::on_step() {
  turn_and_show();
}

void Thrown::on_contact(Instance& other) {
  if (!visible) return;
  if (is_solid(other)) {
    play(sounds::id_of(kind() == kinds::bkunai ? "s_kunai_hit" : "s_shuriken_hit"));
    effect(kinds::hitthings);
    destroy();
  } else if (other.is_a(kinds::cube) || other.is_a(kinds::other_cube)) {
    // Unlike a solid, a player does not end the weapon here; it sounds, bursts and flies on.
    play(sounds::id_of("s_flesh_hit"));
    engine().particle_burst(other.x, other.y, 0, Colour(255));
  }
}

// --- the spell ---

void Spell::on_create() {
  // The base version hides the spell, makes the emitter and sets the timer that on_timer relies
  // on.
  Projectile::on_create();
  image_speed = 2;
}

void Spell::on_timer(int index) {
  if (index == 0) play(sounds::id_of(rng().integer(1) == 0 ? "s_spell_cast1" : "s_spell_cast2"));
}

void Spell::on_step() {
  turn_and_show();
}

void Spell::on_contact(Instance& other) {
  if (!visible) return;
  const bool remote = other.is_a(kinds::other_cube);
  const bool local = other.is_a(kinds::cube);
  if (!is_solid(other) && !remote && !local) return;
  play(sounds::id_of("s_spell_impact"));
  effect(kinds::spellhit);
  if (remote || local) engine().particle_burst(other.x, other.y, 0, Colour(65280));
  // On the local cube the damage rule ends the spell.
  if (!local) destroy();
}

// --- punches ---

void Punch::on_create() {
  visible = false;
  // Stays 1 until the punch meets a solid or a remote player, then drops to 0.
  dohit = 1;
  image_speed = 2;
}

void Punch::on_contact(Instance& other) {
  if (!visible) return;
  if (is_solid(other)) {
    dohit = 0;
    effect(kinds::hitthings);
  } else if (other.is_a(kinds::other_cube)) {
    dohit = 0;
    effect(kinds::hit_flash);
    if (kind() == kinds::handp2) effect(kinds::damage3);
  }
}

// --- the grenade ---

void Grenade::on_create() {
  visible = false;
  // Plays at once instead of by timer, so the emitter has to exist first.
  start_emitter();
  play(sounds::id_of("s_grenade_throw"));
}

void Grenade::on_step() {
  image_angle = motion.direction();
  visible = true;
  gravity = engine().instance_place(*this, x, y - 1, kinds::floor) != nullptr ? 0 : 0.5;
  // tmp counts steps and tiempo whole seconds: from 3, the grenade goes off after 3 *
  // kStepsPerSecond steps.
  if (++tmp == kStepsPerSecond) {
    tmp = 0;
    --tiempo;
  }
  if (tiempo == 0) {
    engine().create(kinds::explosion, x, y);
    destroy();
  }
}

void Grenade::on_contact(Instance& other) {
  if (!is_solid(other)) return;
  engine().move_bounce(*this, false);
  if (motion.speed() > 0) motion.set_speed(motion.speed() - 2);
}

void Grenade::on_draw() {
  // Drawing is taken over here, so the sprite must be drawn explicitly before the seconds left go
  // above it.
  draw_self();
  Draw& d = engine().draw();
  d.set_halign(HAlign::Center);
  d.set_colour(colours::white);
  d.text(x, y - 32, std::to_string(tiempo));
}

// --- the rocket ---

void Rocket::on_create() {
  visible = false;
  Audio& a = engine().audio();
  // Two emitters: misi stays at the launch point, while misile is moved along in on_step.
  misi = a.emitter_create();
  a.emitter_position(misi, x, y);
  misile = a.emitter_create();
  a.emitter_position(misile, x, y);
  a.play_on(misi, sounds::id_of("s_rocket_launch"), 1, false);
  a.play_on(misile, sounds::id_of("s_blast"), 1, false);
  image_speed = 0.66;
}

void Rocket::on_step() {
  turn_and_show();
  engine().audio().emitter_position(misile, x, y);
}

// The blast takes over the flight direction, from which explo2 turns itself. The rocket goes even
// if no blast could be created.
void Rocket::explode() {
  if (Instance* e = engine().create(kinds::explo2, x, y))
    e->motion.set_direction(motion.direction());
  destroy();
}

void Rocket::on_contact(Instance& other) {
  // A solid sets it off even before its first step; a player does so just once it is visible.
  if (is_solid(other) || (visible && (other.is_a(kinds::cube) || other.is_a(kinds::other_cube))))
    explode();
}

void Rocket::on_destroy() {
  engine().audio().emitter_free(misi);
  engine().audio().emitter_free(misile);
  Projectile::on_destroy();
}

}  // namespace cf::match
