/*
 * Carries a match to its end for this player. Death::die turns the cube's belongings into pickups
 * and creates a diecle, whose DeathBurst grows, saves the orbs and leaves the match; the quit
 * button and a lost connection take the shorter way through quit_match. In both, the orbs are
 * saved before leave_match asks for the restart.
 */
#include "game/match/cube/death.h"

#include "game/common/sounds.h"
#include "game/match/cube/cube.h"
#include "game/match/items/pickup.h"

namespace cf::match {

void save_orbs(MatchInstance& from, double orbs) {
  Profile& profile = from.ctx().profile;
  if (profile.config_ini.empty()) return;
  // Stored or kept, they are the balance's now, for every write that follows in this game.
  profile.match_orbs = orbs;
  if (auto error = save_balance(profile, profile.config_ini))
    from.engine().dialogs().message("Could not save the " + to_display(orbs) +
                                    " orbs of this match: " + *error +
                                    ". They are kept and saved with the next save.");
}

// Raises the count in the service, from where Cube::on_step reads it; other messages are ignored.
void on_p2p(MatchService& service, int message) {
  if (message == kKillCredit) service.statistic_set("kills", service.statistic_get("kills") + 1);
}

void leave_match(MatchInstance& from) {
  from.service().logout();
  from.engine().request_restart();
}

// Without a cube there is nothing to save, and the match is simply left.
void quit_match(MatchInstance& from) {
  if (const auto* c = dynamic_cast<const Cube*>(from.engine().first(kinds::cube)))
    save_orbs(from, c->st.orbs);
  leave_match(from);
}

void Death::die() {
  CubeState& s = c_.st;
  Inventory& inv = c_.inv;
  Engine& e = c_.engine();
  // Nothing stays selected, so Firing::fire finds no item and a pending reload has none to fill.
  inv.using_cell = 0;
  inv.selected = -1;
  s.die = true;
  c_.visible = false;
  e.create(kinds::diecle, c_.x, c_.y);
  // Each drop lands up to 24 px to either side, so that the pickups do not all lie on one spot.
  auto drop = [&](KindId kind, double amount) {
    drop_pickup(c_.ctx(), e, kind, c_.x + c_.rng().range(-24, 24), c_.y, static_cast<int>(amount));
  };
  const std::array<std::pair<Stock, KindId>, 5> stocks{{{Stock::Rockets, kinds::rocketbull},
                                                        {Stock::Pistol, kinds::pistolbull},
                                                        {Stock::Smg, kinds::smgbull},
                                                        {Stock::Shotgun, kinds::sgbull},
                                                        {Stock::Sniper, kinds::sniperbull}}};
  for (const auto& [stock, kind] : stocks)
    if (inv.stock(stock) > 0) drop(kind, inv.stock(stock));
  drop(kinds::redorb, s.orbs);
  // Slot cells count from 1, and gunbull uses the same index, so each item drops with the rounds
  // left in it.
  for (int n = 1; n <= kSlots; ++n) {
    Slot& slot = inv.slots[static_cast<std::size_t>(n)];
    if (!slot.diedrop) continue;
    drop(slot.diedrop, inv.gunbull[static_cast<std::size_t>(n)]);
    slot.got = false;
    slot.swep = -1;
  }
}

void Death::victory() {
  c_.engine().log().debug("victory");
  c_.engine().create(kinds::inter, 0, 0);
  c_.engine().audio().play(sounds::id_of("s_win"), 1, false);
  // Cube::on_step wants 1 here, so the victory is not repeated on the next step.
  c_.st.dowin = 0;
}

void DeathBurst::on_create() {
  image_xscale = image_yscale = scale;
  for (int i = 0; i < 26; ++i) {
    if (Instance* p = engine().create(kinds::particle, x, y)) {
      const double s = rng().range(0.5, 1);
      p->image_xscale = p->image_yscale = s;
      // Size and speed share one factor: a particle of scale 0.5 flies at 6, a full one at 12.
      p->motion.set_motion(rng().range(0, 360), 12 * s);
    }
  }
  emitter_ = engine().audio().emitter_create();
  engine().audio().emitter_position(emitter_, x, y);
  engine().audio().play_on(emitter_, sounds::id_of("s_death"), 1, false);
}

void DeathBurst::on_step() {
  scale += 0.05;
  image_xscale = image_yscale = scale;
  engine().audio().emitter_position(emitter_, x, y);
  // From 0.25 in steps of 0.05 the burst takes about 36 steps to pass 2.
  if (scale <= 2) return;
  // Only the local player's burst ends the match; a remote player's just disappears.
  if (kind() == kinds::diecle) {
    const Rect& v = engine().room().views[0].area;
    engine().create(kinds::return_button, v.x2 - 192, v.y1 + 32);
    engine().create(kinds::inter, 0, 0);
    if (const auto* c = dynamic_cast<const Cube*>(engine().first(kinds::cube)))
      save_orbs(*this, c->st.orbs);
    destroy();
    leave_match(*this);
    return;
  }
  destroy();
}

void DeathBurst::on_destroy() {
  // The emitter made in on_create belongs to this burst and would otherwise outlive it.
  engine().audio().emitter_free(emitter_);
}

// Follows the view each step: with a right edge at 1280 and a top at 0 the button sits at 950, 32.
void ReturnButton::on_step() {
  const Rect& v = engine().room().views[0].area;
  x = v.x2 - kFromRight;
  y = v.y1 + kFromTop;
}

void ReturnButton::on_mouse(MouseEvent e) {
  if (e == MouseEvent::LeftHeld) {
    image_xscale = image_yscale = 1.1;
    // A release elsewhere only restores the look; the quit needs the release on the button itself.
    image_index = 1;
  } else if (e == MouseEvent::GlobalLeftReleased) {
    image_xscale = image_yscale = 1;
    image_index = 0;
  } else if (e == MouseEvent::LeftReleased) {
    image_xscale = image_yscale = 1;
    image_index = 0;
    engine().audio().play(sounds::id_of("s_quit"), 1, false);
    quit_match(*this);
  }
}

}  // namespace cf::match
