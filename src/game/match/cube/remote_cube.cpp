/*
 * Rebuilds another player's cube from the variables that player publishes. Each step copies them
 * into the view's fields, starts the death burst and keeps the knife zone in line with the knife
 * variable; drawing and contacts then work from those copies. The latches dodie and makeknife turn
 * values that persist over many steps into single events.
 */
#include "game/match/cube/remote_cube.h"

#include "game/common/fonts.h"
#include "game/common/palette.h"
#include "game/common/rooms.h"
#include "game/common/sprites.h"
#include "game/match/cube/hud.h"
#include "game/match/items/pickup.h"

namespace cf::match {

double RemoteCube::real(const char* variable) const {
  return service().other_get(player_id, variable).number();
}

void RemoteCube::on_step() {
  MatchService& s = service();
  msangle = real("msangle");
  // The left half of the circle, 90 to 270 inclusive, is mirrored: an aim of 180 gives -1, 45
  // gives 1.
  msxscale = (msangle < 90 || msangle > 270) ? 1 : -1;
  hit = s.other_get(player_id, "hit").truthy() ? 1 : 0;
  sprite_number = real("sprite");
  sprite2 = real("sprite2");
  pararot = real("pararot");
  parachute = real("parachute");
  ship = static_cast<int>(real("ship"));
  cangot = static_cast<int>(real("cangot"));
  selected = static_cast<int>(real("selected"));
  // A skin number that names no sprite draws nothing.
  sprite = SpriteId{static_cast<std::int32_t>(sprite_number)};
  const Value die = s.other_get(player_id, "die");
  // Only the number 1 counts as dead, so a value of another type reads as alive.
  const bool dead = die.is_number() && die.number() == 1;
  // dodie holds the burst to one per death and is rearmed once the player is alive again.
  if (dead && dodie == 0) {
    dodie = 1;
    engine().create(kinds::diecle2, x, y);
  } else if (!dead) {
    dodie = 0;
  }
  const Value knife = s.other_get(player_id, "knife");
  // Zero means the knife is out. The type test comes first so that a non-numeric value does not
  // create a zone.
  const bool out = knife.is_number() && knife.number() == 0;
  if (out) {
    if (makeknife == 1) {
      makeknife = 0;
      if (Instance* z = engine().create(kinds::knifehit2, x, y)) {
        set_owner(*z, player_id);
        mkf = z->handle();
      }
    }
    // The zone is looked up by handle each step, since it may have gone in the meantime.
    if (Instance* z = engine().find(mkf)) {
      z->x = x;
      z->y = y;
      z->image_angle = msangle;
    }
  } else if (mkf) {
    makeknife = 1;
    if (Instance* z = engine().find(mkf)) z->destroy();
  }
}

void RemoteCube::on_contact(Instance& other) {
  auto* p = dynamic_cast<Pickup*>(&other);
  if (p == nullptr || dodie == 1 || !p->free_for(*this, player_id)) return;
  // WhileFree kinds go only if the player publishes cangot as 1; otherwise the pickup stays for
  // others. The view removes it here and adds nothing to any inventory.
  if (p->row().remote == RemoteTake::WhileFree && cangot != 1) return;
  p->destroy();
}

void RemoteCube::on_draw() {
  if (dodie != 0 || ship != 0 || engine().room().id != rooms::room0) return;
  Draw& d = engine().draw();
  if (parachute == 0.25)
    d.sprite_ext(SpriteId{static_cast<std::int32_t>(sprite2)}, 0, x, y, 1, 1, pararot,
                 colours::white, 1);
  draw_self();
  d.set_font(fonts::id_of("pusabchat"));
  d.set_halign(HAlign::Center);
  // White on an ink shadow, so that the name reads on the day sky, the night sky and the ground.
  const std::string label = to_display(service().other_get(player_id, "name"));
  d.set_colour(palette::ink);
  d.text(x + 2, y - 46, label);
  d.set_colour(colours::white);
  d.text(x, y - 48, label);
  // With own false, draw_held draws nothing for the fist, code -1.
  draw_held(d, selected, x, y, msangle, msxscale, false);
  if (hit == 0)
    d.sprite_ext(sprites::id_of("spr_hand"), 0, x, y, 1, msxscale, msangle, colours::white, 1);
}

// The zone ends with the view that keeps it: a player who leaves with the knife out leaves no
// unseen hazard behind.
void RemoteCube::on_destroy() {
  if (Instance* z = engine().find(mkf)) z->destroy();
}

}  // namespace cf::match
