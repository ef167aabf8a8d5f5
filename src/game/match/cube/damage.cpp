/*
 * Applies one hazard row to the cube. touch finds the row for the other instance, filters out
 * contacts that must not hurt, lets apply take the damage, and has announce tell chat, service and
 * killer when apply returns true. Health may go below zero here; Cube::on_step clamps it and
 * starts the death.
 */
#include "game/match/cube/damage.h"

#include "game/match/cube/cube.h"
#include "game/match/projectiles/projectile.h"
#include "game/match/world/piece.h"

namespace cf::match {

namespace {
constexpr Colour kDeathLine{255};
constexpr std::string_view kFellOut = " fell out the world";
}  // namespace

bool Damage::apply(double d) {
  CubeState& s = c_.st;
  if (s.shield == 0) {
    // Tested before the subtraction, and an exact match kills: health 5 with damage 5 gives true.
    const bool kills = !(s.vida > d);
    s.vida -= d;
    return kills;
  }
  if (s.shield > d) {
    s.shield -= d;
  } else {
    // The shield takes what it can and health the rest: shield 3 and damage 5 cost 2 health.
    s.vida -= d - s.shield;
    s.shield = 0;
  }
  return false;
}

void Damage::announce(const DamageSource* source, const Instance* other) {
  MatchContext& ctx = c_.ctx();
  ctx.chat.chat_toggle(true);
  std::string line = ctx.service.self_name();
  line += source != nullptr ? source->text : kFellOut;
  const PlayerId killer = other != nullptr ? owner_of(*other) : PlayerId{};
  if (source != nullptr && source->names_killer)
    line += ctx.service.other_get(killer, "name").text();
  ctx.chat.chat(line, kDeathLine);
  c_.engine().log().debug(line);
  if (source == nullptr || source->publishes_death) ctx.service.self_set("imdie", 1);
  // A spike placed with the room, or left by a ghost, has no owner to credit.
  if (source != nullptr && source->credits && killer != PlayerId{})
    ctx.service.p2p_send(killer, kKillCredit);
  // Cube::on_timer closes the chat again when this runs out.
  c_.timer[0] = 30;
  if (source != nullptr && source->on_hit == OnHit::FleshHit)
    c_.engine().particle_burst(c_.x, c_.y - 24, 0, Colour(255));
}

bool Damage::touch(Instance& other) {
  const DamageSource* src = damage_source(other.kind());
  if (src == nullptr) return false;
  // Still reported as handled, so that the caller does not treat the hazard as ground.
  if (c_.st.die) return true;
  if (src->needs_visible && !other.visible) return true;
  if (src->punch) {
    const auto* p = dynamic_cast<const Projectile*>(&other);
    if (p == nullptr || p->dohit != 1) return true;
  }
  if (apply(src->damage)) announce(src, &other);
  Engine& e = c_.engine();
  switch (src->on_hit) {
    case OnHit::FlashAndNumber:
      for (KindId k : {kinds::hit_flash, src->number})
        if (Instance* fx = e.create(k, other.x, other.y))
          fx->motion.set_direction(other.image_angle);
      // Destroyed last, since both effects take their place and angle from it.
      other.destroy();
      break;
    case OnHit::FleshHit:
      if (auto* p = dynamic_cast<Projectile*>(&other); p != nullptr && p->shoot)
        e.audio().play_on(p->shoot, sounds::id_of("s_flesh_hit"), 1, false);
      break;
    case OnHit::SpikeNumber:
      if (Instance* fx = e.create(kinds::damage, other.x, other.y))
        fx->motion.set_direction(other.image_angle);
      break;
    case OnHit::Nothing:
      break;
  }
  return true;
}

void Damage::outside_room() {
  if (c_.st.die) return;
  if (apply(10)) announce(nullptr, nullptr);
  if (Instance* fx = c_.engine().create(kinds::damage10, c_.x, c_.y))
    fx->motion.set_direction(c_.image_angle);
}

}  // namespace cf::match
