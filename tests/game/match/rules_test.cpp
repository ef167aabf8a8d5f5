// Rules of the match that one client decides alone: reloads, damage, obstacles, the storm, drops.
#include <gtest/gtest.h>

#include <tuple>

#include "game/common/sounds.h"
#include "game/common/sprites.h"
#include "game/match/cube/death.h"
#include "game/match/cube/remote_cube.h"
#include "game/match/items/pickup.h"
#include "game/match/projectiles/projectile.h"
#include "game/match/projectiles/projectile_table.h"
#include "game/match/world/obstacle.h"
#include "game/match/world/piece.h"
#include "game/match/world/storm.h"
#include "hub.h"

namespace cf::test {
namespace {

using match::Cube;
using match::Stock;

// How often the recorded frame drew the sprite at the instance's place.
int drawn_at(Engine& e, std::string_view sprite, const Instance& inst) {
  int n = 0;
  for (const DrawCall& call : e.draw().recorded())
    n += call.op == DrawCall::Op::Sprite && call.sprite == sprites::id_of(sprite) &&
         call.rect.x1 == inst.x && call.rect.y1 == inst.y;
  return n;
}

class OneClient : public ::testing::Test {
 protected:
  explicit OneClient(const std::string& objects = "") : hub(1, Hub::arena(objects)) {}
  Client& c() { return hub[0]; }
  Cube& cube() { return *c().cube(); }
  // Lands the cube next to the ship's start.
  void land() {
    c().key_down(Key::Space);
    hub.frames(1);
    c().key_up(Key::Space);
    ASSERT_TRUE(hub.until([&] { return cube().st.jump == 1; }, 300));
  }
  // Puts an item in slot 1 and holds it.
  void hold(int code, double rounds, int magazine) {
    cube().inv.slots[1] = {true, code, magazine, code, {}, {}};
    cube().inv.gunbull[1] = rounds;
    cube().inv.set_cell(1);
  }
  Hub hub;
};

TEST_F(OneClient, EveryDamageNumberReadsTheRightWayRoundWhenItFacesLeft) {
  // The numbers' second frame is drawn mirrored so that the flip of a number turned to the left
  // puts it back the right way round; the fifteen keeps its first frame and is only flipped.
  for (int k = kinds::damage.value; k <= kinds::damage75.value; ++k) {
    const double turned = KindId{k} == kinds::damage15 ? 0 : 1;
    for (const auto& [direction, frame, yscale] :
         {std::tuple{0.0, 0.0, 1.0}, std::tuple{180.0, turned, -1.0}}) {
      Instance* number = c().engine().create(KindId{k}, cube().x, cube().y - 100);
      ASSERT_NE(number, nullptr) << k;
      number->motion.set_direction(direction);
      const InstanceHandle h = number->handle();
      hub.frames(1);
      number = c().engine().find(h);
      ASSERT_NE(number, nullptr) << k;
      EXPECT_EQ(number->image_index, frame) << kinds::name_of(KindId{k}) << " at " << direction;
      EXPECT_EQ(number->image_yscale, yscale) << kinds::name_of(KindId{k}) << " at " << direction;
      number->destroy();
    }
  }
}

// The chat box follows the view in the frame that moves it: it is bound while the view is drawn,
// before the chat itself, and not on the GUI layer after it.
TEST_F(OneClient, TheChatBoxStandsAtTheCornerOfTheViewItIsDrawnIn) {
  hub.frames(3);  // the ship moves the view every frame
  const Rect& v = c().engine().room().views[0].area;
  EXPECT_EQ(c().chat_bound.view, 0);
  EXPECT_DOUBLE_EQ(c().chat_bound.x1, v.x1);
  EXPECT_DOUBLE_EQ(c().chat_bound.y1, v.y1 + 280);
}

TEST_F(OneClient, ReloadsFollowTheTable) {
  land();
  struct Case {
    int code, rounds, magazine;
    Stock stock;
    double stock_before;
    int steps;
    double rounds_after, stock_after;
  };
  // R on an smg with 10 of 22 fills it in one go; a pistol with an empty magazine and 3 in
  // stock gains one every 20 steps; a sniper with one round refuses R.
  const Case cases[] = {{5, 10, 22, Stock::Smg, 50, 52, 22, 38},
                        {4, 0, 12, Stock::Pistol, 3, 80, 3, 0},
                        {10, 1, 1, Stock::Sniper, 8, 80, 1, 8}};
  for (const Case& k : cases) {
    hold(k.code, k.rounds, k.magazine);
    cube().inv.stock(k.stock) = k.stock_before;
    c().key_down(Key::R);
    hub.frames(1);
    c().key_up(Key::R);
    hub.frames(k.steps);
    EXPECT_EQ(cube().inv.gunbull[1], k.rounds_after) << k.code;
    EXPECT_EQ(cube().inv.stock(k.stock), k.stock_after) << k.code;
    EXPECT_EQ(cube().st.rech, 0) << k.code;
  }
}

TEST_F(OneClient, CancelledReloadAddsNothing) {
  land();
  hold(5, 0, 22);
  cube().inv.stock(Stock::Smg) = 50;
  c().key_down(Key::R);
  hub.frames(1);
  c().key_up(Key::R);
  hub.frames(10);
  // Changing cell cancels; coming back before the timer runs out brings nothing.
  c().key_down(Key::Num1);
  hub.frames(1);
  c().key_up(Key::Num1);
  c().key_down(Key::Num2);
  hub.frames(1);
  c().key_up(Key::Num2);
  hub.frames(60);
  EXPECT_EQ(cube().inv.gunbull[1], 0);
  EXPECT_EQ(cube().inv.stock(Stock::Smg), 50);
}

TEST_F(OneClient, ShieldTakesDamageFirstAndOnlyTheDirectPathAnnounces) {
  land();
  struct Case {
    double shield, vida, damage;
    bool announced;
    double shield_after, vida_after;
  };
  const Case cases[] = {{0, 10, 10, true, 0, 0},
                        {2, 3, 10, false, 0, -5},
                        {30, 50, 20, false, 10, 50},
                        {0, 0.2, 0.2, true, 0, 0}};
  for (const Case& k : cases) {
    cube().st.shield = k.shield;
    cube().st.vida = k.vida;
    EXPECT_EQ(cube().damage.apply(k.damage), k.announced);
    EXPECT_DOUBLE_EQ(cube().st.shield, k.shield_after);
    EXPECT_DOUBLE_EQ(cube().st.vida, k.vida_after);
  }
}

TEST_F(OneClient, OwnShotsNeverTouchTheOwnCube) {
  land();
  hold(4, 12, 12);
  c().mouse_at_room(cube().x + 300, cube().y);
  hub.frames(1);
  c().key_down(Key::P);
  hub.frames(40);
  c().key_up(Key::P);
  EXPECT_LT(cube().inv.gunbull[1], 12);
  EXPECT_EQ(cube().st.vida, 100);
}

TEST_F(OneClient, AShotStartsHiddenAndSoundsItsLaunchOnceInTheNextStep) {
  struct Shot {
    KindId kind;
    std::vector<std::string_view> sounds;  // one of them
  };
  const std::vector<Shot> shots{{match::kBulletTable[0].kind, {"s_light_shot"}},
                                {kinds::bkunai, {"s_kunai_throw"}},
                                {kinds::bshuriken, {"s_shuriken_throw1", "s_shuriken_throw2"}},
                                {kinds::spell, {"s_spell_cast1", "s_spell_cast2"}}};
  auto launches = [&](const Shot& s) {
    int n = 0;
    for (const SoundRecord& r : c().engine().audio().recorded())
      for (std::string_view name : s.sounds)
        n += r.sound == sounds::id_of(name) ? 1 : 0;
    return n;
  };
  for (const Shot& s : shots) {
    Instance* shot = c().engine().create(s.kind, 3000, 1000);
    ASSERT_NE(shot, nullptr) << kinds::name_of(s.kind);
    EXPECT_FALSE(shot->visible) << kinds::name_of(s.kind);
    EXPECT_EQ(launches(s), 0) << kinds::name_of(s.kind);
    hub.frames(1);
    EXPECT_TRUE(shot->visible) << kinds::name_of(s.kind);
    EXPECT_EQ(launches(s), 1) << kinds::name_of(s.kind);
    hub.frames(3);
    EXPECT_EQ(launches(s), 1) << kinds::name_of(s.kind);
    shot->destroy();
  }
}

TEST_F(OneClient, AnOwnerlessSpikeKillsAndCreditsNobody) {
  land();
  cube().st.vida = 5;
  c().engine().create(kinds::spike, cube().x, cube().y);
  hub.frames(3);
  EXPECT_TRUE(cube().st.die);
  ASSERT_FALSE(c().chat_lines.empty());
  EXPECT_EQ(c().chat_lines.back().text, "player0 was spiked to death");
  EXPECT_EQ(c().statistic_get("kills"), 0);
}

TEST_F(OneClient, LargeOrbCountsDropAsSeveralOrbsThatKeepTheirAmount) {
  land();
  cube().st.orbs = 400;
  cube().inv.stocks.fill(0);
  cube().st.vida = 0;
  hub.frames(40);
  int total = 0, count = 0;
  for (Instance* i : c().engine().all(kinds::redorb)) {
    auto* p = dynamic_cast<match::Pickup*>(i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gravity, 0) << "the orb has landed";
    total += p->amount();
    ++count;
  }
  EXPECT_EQ(count, 2);
  EXPECT_EQ(total, 400);
  // The dead cube took nothing back.
  EXPECT_EQ(cube().st.orbs, 400);
}

TEST_F(OneClient, PickupsFromSpawnPointsAndChestsCarryTheirKindsAmount) {
  land();
  cube().inv.stocks.fill(0);
  // Made as a spawn point or a chest makes them: no amount is set after creation.
  struct Case {
    KindId kind;
    double slot_rounds;
    Stock stock;
    double stock_after;
  };
  const Case cases[] = {{kinds::pistol_pickup, 12, Stock::None, 0},
                        {kinds::magicbar_pickup, 40, Stock::None, 0},
                        {kinds::smgbull, -1, Stock::Smg, 22},
                        {kinds::rocketbull, -1, Stock::Rockets, 3}};
  for (const Case& k : cases) {
    cube().inv.slots[1] = {};
    cube().inv.gunbull[1] = -1;
    ASSERT_NE(c().engine().create(k.kind, cube().x, cube().y), nullptr);
    hub.frames(2);
    EXPECT_EQ(c().engine().count(k.kind), 0) << kinds::name_of(k.kind);
    EXPECT_EQ(cube().inv.gunbull[1], k.slot_rounds) << kinds::name_of(k.kind);
    if (k.stock != Stock::None) {
      EXPECT_EQ(cube().inv.stock(k.stock), k.stock_after) << kinds::name_of(k.kind);
    }
  }
}

TEST_F(OneClient, ObstaclesLoseHealthAndGiveTheShooterOrbPacks) {
  hub.frames(2);
  struct Case {
    KindId hit;
    int hits;
    int packs;
    bool ends;
  };
  const Case cases[] = {{kinds::bullet10, 9, 9, false},
                        {kinds::bullet10, 10, 9, true},
                        {kinds::bullet75, 3, 4, true},
                        {kinds::explosion, 4, 0, true},
                        {kinds::bkunai, 5, 0, false}};
  for (const Case& k : cases) {
    c().engine().destroy_all(kinds::orbpt);
    auto* tree = dynamic_cast<match::Obstacle*>(c().engine().create(kinds::tree1, 5000, 1872));
    Instance* shot = c().engine().create(k.hit, 5000, 1872);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(shot, nullptr);
    shot->visible = true;
    match::set_owner(*shot, c().self_id());
    bool ended = false;
    for (int i = 0; i < k.hits && !ended; ++i)
      ended = match::obstacle_hit(*tree, tree->vida, *shot);
    EXPECT_EQ(ended, k.ends) << k.hit.value;
    EXPECT_EQ(c().engine().count(kinds::orbpt), k.packs) << k.hit.value;
    shot->destroy();
    if (!ended) tree->destroy();
  }
}

// A wall that stands no longer runs every step; it still stops a shot that flies into it, and it
// is drawn where the view shows it and nowhere else.
TEST_F(OneClient, AStandingWallStopsAShotAndIsDrawnOnlyInView) {
  land();
  Engine& e = c().engine();
  auto* seen = e.create_as<match::Piece>(kinds::floor, cube().x + 96, cube().y - 240);
  auto* unseen = e.create_as<match::Piece>(kinds::floor, cube().x + 2400, cube().y - 240);
  ASSERT_NE(seen, nullptr);
  ASSERT_NE(unseen, nullptr);
  hub.frames(30);
  e.draw().set_recording(true);
  e.draw().clear_recorded();
  hub.frames(1);
  EXPECT_EQ(drawn_at(e, "spr_floor", *seen), 1);
  EXPECT_EQ(drawn_at(e, "spr_floor", *unseen), 0);
  e.draw().set_recording(false);

  Instance* shot = e.create(kinds::bullet10, seen->x - 200, seen->y);
  ASSERT_NE(shot, nullptr);
  match::set_owner(*shot, c().self_id());
  shot->motion.set_speed(20);
  shot->motion.set_direction(0);
  const InstanceHandle flying = shot->handle();
  hub.frames(20);
  EXPECT_EQ(e.find(flying), nullptr);
  EXPECT_LT(seen->vida, 100);
  EXPECT_EQ(unseen->vida, 100);
}

// Trees and rocks, with their health bars and the trees' shadows, draw inside their sprites' boxes:
// one outside the view is not drawn at all.
TEST_F(OneClient, TreesAndRocksAreDrawnOnlyInView) {
  land();
  Engine& e = c().engine();
  for (auto [kind, sprite] :
       {std::pair{kinds::tree1, "spr_tree"}, std::pair{kinds::rock1, "spr_rock"}}) {
    Instance* seen = e.create(kind, cube().x + 200, cube().y - 240);
    Instance* unseen = e.create(kind, cube().x + 2400, cube().y - 240);
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(unseen, nullptr);
    hub.frames(2);
    e.draw().set_recording(true);
    e.draw().clear_recorded();
    hub.frames(1);
    EXPECT_GE(drawn_at(e, sprite, *seen), 1) << sprite;
    EXPECT_EQ(drawn_at(e, sprite, *unseen), 0) << sprite;
    e.draw().set_recording(false);
    seen->destroy();
    unseen->destroy();
  }
}

TEST_F(OneClient, StormClosesInThreePhasesToItsLastStretch) {
  for (double start : {0.0, -5000.0, -10000.0}) {
    Hub h(1, Hub::arena(""));
    h[0].profile.xstorm = start;
    // No cube: the storm would end its match long before the storm ends.
    h[0].engine().destroy_all(kinds::cube);
    h[0].engine().destroy_all(kinds::storml);
    h[0].engine().destroy_all(kinds::stormr);
    auto* left = dynamic_cast<match::StormLeft*>(h[0].engine().create(kinds::storml, 0, 0));
    ASSERT_NE(left, nullptr);
    h.frames(match::kPhaseSeconds * kStepsPerSecond * 6 + 10);
    EXPECT_EQ(left->fase, 6);
    EXPECT_EQ(left->mins, 0);
    EXPECT_EQ(left->sec, 0);
    const Instance* right = h[0].engine().find(left->right);
    ASSERT_NE(right, nullptr);
    EXPECT_DOUBLE_EQ(left->x, start + 13680);
    EXPECT_DOUBLE_EQ(right->x - left->x, 1840);
  }
}

TEST_F(OneClient, ARemoteKnifeZoneEndsWithItsView) {
  hub.frames(2);
  auto* view = dynamic_cast<match::RemoteCube*>(c().engine().create(kinds::other_cube, 900, 1944));
  ASSERT_NE(view, nullptr);
  view->player_id = PlayerId(77);  // unknown player: "knife" reads 0, so the zone is out
  hub.frames(2);
  EXPECT_EQ(c().engine().count(kinds::knifehit2), 1);
  view->destroy();
  EXPECT_EQ(c().engine().count(kinds::knifehit2), 0);
}

TEST_F(OneClient, FallsFromAnyHeightLandOnTheGroundsTop) {
  land();
  for (double height : {100.0, 900.0, 1800.0}) {
    cube().y = 1944 - height;
    cube().motion.set_vspeed(0);
    cube().st.jump = 0;
    ASSERT_TRUE(hub.until([&] { return cube().st.jump == 1; }, 200)) << height;
    hub.frames(3);
    EXPECT_EQ(cube().y, 1944) << height;
    EXPECT_EQ(cube().gravity, 0) << height;
  }
}

TEST_F(OneClient, WalkingShortensItsStepAgainstAWall) {
  land();
  const double start = cube().x;
  c().key_down(Key::D);
  hub.frames(5);
  c().key_up(Key::D);
  hub.frames(1);
  EXPECT_EQ(cube().x, start + 5 * 16);
  // A wall ahead: each step whose reach touches it lowers the step by one.
  const double wall_x = cube().x + 24 + 16 + 24 + 2;
  c().engine().create(kinds::floor, wall_x, cube().y);
  c().key_down(Key::D);
  hub.frames(3);
  c().key_up(Key::D);
  hub.frames(1);
  EXPECT_LT(cube().st.col, 16);
  EXPECT_LE(cube().x + 24, wall_x - 24) << "the cube never walks into the wall";
}

TEST_F(OneClient, RunningDustRisesBehindTheCubeWhereTheStepPutIt) {
  land();
  for (const auto& [key, behind] : {std::pair{Key::D, -24.0}, std::pair{Key::A, 24.0}}) {
    c().engine().destroy_all(kinds::particle);
    const double before = cube().x;
    c().key_down(key);
    hub.frames(1);
    c().key_up(key);
    // The ship's trail is made of particles too: the dust is the one at the cube's feet.
    std::vector<double> at_feet;
    for (const Instance* p : c().engine().all(kinds::particle))
      if (p->ystart == cube().y + 24) at_feet.push_back(p->xstart);
    EXPECT_NE(cube().x, before);
    EXPECT_EQ(at_feet, std::vector<double>{cube().x + behind});
    hub.frames(12);
  }
}

TEST_F(OneClient, TheStormHurtsOutsideItsWalls) {
  land();
  Instance* left = c().engine().first(kinds::storml);
  left->x = cube().x + 10;
  cube().st.vida = 1;
  hub.frames(2);
  EXPECT_EQ(c().engine().count(kinds::hurtstorm), 1);
  ASSERT_TRUE(hub.until([&] { return cube().st.die; }, 20));
  ASSERT_FALSE(c().chat_lines.empty());
  EXPECT_EQ(c().chat_lines.back().text, "player0 was killed by the storm");
  EXPECT_EQ(c().vars_of("imdie"), Value(1));
}

TEST_F(OneClient, APlayerAloneWinsAtStep300AndOnce) {
  hub.frames(290);
  EXPECT_EQ(cube().st.dowin, 2);
  hub.frames(20);
  EXPECT_EQ(cube().st.dowin, 0);
  int wins = 0;
  for (const SoundRecord& r : c().engine().audio().recorded())
    wins += r.sound == sounds::id_of("s_win") ? 1 : 0;
  hub.frames(100);
  EXPECT_EQ(wins, 1);
}

TEST_F(OneClient, TheFirstTwilightUnderASunLowersThePlayingDayLoop) {
  // Day where the sun stands high, twilight once it is well below the room's lower third.
  auto* sun = dynamic_cast<match::MatchInstance*>(c().engine().create(kinds::sun, 1000, 1000));
  ASSERT_NE(sun, nullptr);
  sun->motion.set_speed(0);
  hub.frames(1);
  const SoundHandle day = sun->ctx().day_loop;
  const auto* voice = c().backend().recording_audio().voice(day.value);
  ASSERT_NE(voice, nullptr);
  EXPECT_DOUBLE_EQ(voice->gain, 1);
  sun->y = 1800;
  hub.frames(1);
  voice = c().backend().recording_audio().voice(day.value);
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->playing);
  EXPECT_DOUBLE_EQ(voice->gain, 0.6);
}

TEST_F(OneClient, ASunKeepsItsAmbienceRulesInTheStepInWhichItSets) {
  Engine& e = c().engine();
  e.destroy_all(kinds::sun);
  e.destroy_all(kinds::moon);
  const SoundId dia = sounds::id_of("s_dia");
  e.audio().stop_all(dia);
  // High above the room: it gives way to a moon, and the sky it leaves is day.
  Instance* sun = e.create(kinds::sun, 1000, -250);
  ASSERT_NE(sun, nullptr);
  sun->motion.set_speed(0);
  hub.frames(1);
  EXPECT_EQ(e.count(kinds::sun), 0);
  EXPECT_EQ(e.count(kinds::moon), 1);
  EXPECT_TRUE(e.audio().is_playing(dia));
}

TEST_F(OneClient, TouchControlsExistOnlyOnPhones) {
  for (const KindId k : {kinds::vjoy, kinds::shoot_button, kinds::wep3})
    c().engine().create(k, 0, 0);
  hub.frames(1);
  EXPECT_EQ(c().engine().count(kinds::vjoy) + c().engine().count(kinds::shoot_button) +
                c().engine().count(kinds::wep3),
            0);
}

TEST_F(OneClient, AGrenadeExplodesThreeSecondsAfterTheThrowAndHurtsWhoIsNear) {
  land();
  hold(11, 2, 2);
  c().mouse_at_room(cube().x + 60, cube().y - 10);
  hub.frames(1);
  c().key_down(Key::P);
  hub.frames(1);
  c().key_up(Key::P);
  EXPECT_EQ(cube().inv.gunbull[1], 1);
  ASSERT_EQ(c().engine().count(kinds::bulletgrenade), 1);
  hub.frames(kStepsPerSecond * 3 - 3);
  EXPECT_EQ(c().engine().count(kinds::explosion), 0);
  ASSERT_TRUE(hub.until([&] { return c().engine().count(kinds::explosion) == 1; }, 5));
  // Stand in it: 5 a step while it lasts, and no credit to anyone.
  Instance* blast = c().engine().first(kinds::explosion);
  cube().x = blast->x;
  const double before = cube().st.vida;
  hub.frames(3);
  EXPECT_LT(cube().st.vida, before);
  EXPECT_EQ(c().statistic_get("kills"), 0);
}

}  // namespace
}  // namespace cf::test
