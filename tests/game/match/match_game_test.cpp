// Whole matches of several clients, played through keys and the mouse alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "game/common/sounds.h"
#include "game/match/cube/death.h"
#include "game/match/items/pickup.h"
#include "game/match/world/piece.h"
#include "game/match/world/storm.h"
#include "hub.h"
#include "platform/ini.h"

namespace cf::test {
namespace {

using match::Cube;

// What a client holds of a kind: (kind, x, y) in creation order.
std::vector<std::tuple<int, double, double>> things(Client& c, KindId kind) {
  std::vector<std::tuple<int, double, double>> out;
  for (Instance* i : c.engine().all(kind))
    out.emplace_back(i->kind().value, i->x, i->y);
  return out;
}

int sounds_played(Client& c, std::string_view name) {
  const SoundId id = sounds::id_of(name);
  return static_cast<int>(std::count_if(c.engine().audio().recorded().begin(),
                                        c.engine().audio().recorded().end(),
                                        [id](const SoundRecord& r) { return r.sound == id; }));
}

void press(Hub& hub, int who, Key k) {
  hub[who].key_down(k);
  hub.frames(1);
  hub[who].key_up(k);
  hub.frames(1);
}

// Holds the fire key, aiming at the victim with the mouse, until he dies; false when `limit`
// frames pass first.
bool shoot_dead(Hub& hub, Client& shooter, Client& victim, int limit) {
  shooter.key_down(Key::P);
  const bool dead = hub.until(
      [&] {
        shooter.mouse_at_room(victim.cube()->x, victim.cube()->y);
        return victim.cube()->st.die;
      },
      limit);
  shooter.key_up(Key::P);
  hub.frames(2);
  return dead;
}

bool landed(Client& c) {
  return c.cube()->st.jump == 1;
}

// Walks the cube with D or A until its x passes `x`.
bool walk_to(Hub& hub, int who, double x) {
  Client& c = hub[who];
  const Key k = c.cube()->x < x ? Key::D : Key::A;
  const bool right = k == Key::D;
  c.key_down(k);
  const bool ok = hub.until([&] { return right ? c.cube()->x >= x : c.cube()->x <= x; }, 400);
  c.key_up(k);
  hub.frames(1);
  return ok;
}

class TwoPlayers : public ::testing::Test {
 protected:
  TwoPlayers()
      : hub(2, Hub::arena(R"({"type": "pistol_pickup", "x": 560, "y": 1952},
                              {"type": "spawner", "x": 3000, "y": 1952},
                              {"type": "spawnammo", "x": 3100, "y": 1952},
                              {"type": "spawnchest", "x": 3200, "y": 1944},
                              {"type": "return_button", "x": 0, "y": 0})")) {
    for (int i = 0; i < hub.size(); ++i) {
      hub[i].profile.orbshop = 1000 * (i + 1);
      hub[i].profile.config_ini = saves.dir() / ("config" + std::to_string(i) + ".ini");
    }
  }
  void drop_both() {
    press(hub, 0, Key::Space);
    press(hub, 1, Key::Space);
    ASSERT_TRUE(hub.until([&] { return landed(hub[0]) && landed(hub[1]); }, 300));
  }
  double saved(int i) {
    IniFile ini(hub[i].profile.config_ini);
    return ini.read_real("1", "1", -1);
  }
  ScratchDir saves{"cf-match-saves-"};  // outlives the hub, whose games write there
  Hub hub;
};

TEST_F(TwoPlayers, BuildShootKillLootWinQuit) {
  drop_both();
  Client& a = hub[0];
  Client& b = hub[1];

  // Build a wall behind the first player; every client gets it at the same cell.
  press(hub, 0, Key::F1);
  hub.click_room(0, a.cube()->x - 96, a.cube()->y);
  auto walls = [](Client& c) {
    std::vector<std::tuple<int, double, double>> out;
    for (Instance* i : c.engine().all(kinds::floor))
      if (i->kind() == kinds::floor) out.emplace_back(i->kind().value, i->x, i->y);
    return out;
  };
  ASSERT_EQ(walls(a).size(), 1u);
  EXPECT_EQ(walls(a), walls(b));
  EXPECT_EQ(a.cube()->st.orbs, 190);

  // Walk over the pistol: it fills slot 1 here and vanishes on the other client too.
  ASSERT_TRUE(walk_to(hub, 0, 600));
  EXPECT_TRUE(a.cube()->inv.slots[1].got);
  EXPECT_EQ(a.cube()->inv.slots[1].swep, 4);
  auto pistol_at_560 = [](Client& c) {
    for (const auto& [k, x, y] : things(c, kinds::pistol_pickup))
      if (x == 560) return true;
    return false;
  };
  EXPECT_FALSE(pistol_at_560(a));
  EXPECT_FALSE(pistol_at_560(b));

  // Shoot the other player with the pistol, aiming with the mouse, until he dies.
  press(hub, 0, Key::Num2);
  ASSERT_EQ(a.cube()->inv.selected, 4);
  ASSERT_TRUE(shoot_dead(hub, a, b, 1500));
  const double b_x = b.cube()->x;

  // The feed names both players, in red, and the killer is credited.
  ASSERT_FALSE(a.chat_lines.empty());
  EXPECT_EQ(a.chat_lines.back().text, "player1 was killed by player0");
  EXPECT_EQ(a.chat_lines.back().colour, Colour(255));
  EXPECT_EQ(a.statistic_get("kills"), 1);

  // The dead player's drops reach the killer; the killer takes them.
  auto drops = things(a, kinds::pickup);
  ASSERT_GE(drops.size(), 6u);
  const double stock_before = a.cube()->inv.stock(match::Stock::Pistol);
  ASSERT_TRUE(walk_to(hub, 0, b_x));
  hub.frames(30);
  EXPECT_EQ(a.cube()->st.orbs, 190 + 200);
  EXPECT_GT(a.cube()->inv.stock(match::Stock::Pistol), stock_before);

  // The dead player saved his orbs and left; the other wins, once.
  ASSERT_TRUE(hub.until([&] { return !b.running(); }, 100));
  EXPECT_EQ(saved(1), 2000 + 200);
  ASSERT_TRUE(hub.until([&] { return a.cube()->st.dowin == 0; }, 400));
  hub.frames(30);
  EXPECT_EQ(sounds_played(a, "s_win"), 1);
  EXPECT_EQ(a.cube()->st.left, 1);

  // The winner quits with the button and finds his orbs saved.
  const Rect v = a.engine().room().views[0].area;
  a.mouse_at_room(v.x2 - match::ReturnButton::kFromRight + 20,
                  v.y1 + match::ReturnButton::kFromTop + 20);
  hub.frames(1);
  a.mouse_button(true);
  hub.frames(1);
  a.mouse_button(false);
  ASSERT_TRUE(hub.until([&] { return !a.running(); }, 5));
  EXPECT_EQ(saved(0), 1000 + 390);
}

TEST_F(TwoPlayers, ClientsAgreeOnStormAndSpawnedItems) {
  hub.frames(70);
  for (KindId k : {kinds::pickup, kinds::chest})
    EXPECT_EQ(things(hub[0], k), things(hub[1], k));
  EXPECT_FALSE(things(hub[0], kinds::pickup).empty());
  EXPECT_EQ(hub[0].engine().count(kinds::spawner), 0);
  EXPECT_EQ(hub[1].engine().count(kinds::spawner), 0);
  auto walls = [](Client& c) {
    return std::pair{c.engine().first(kinds::storml)->x, c.engine().first(kinds::stormr)->x};
  };
  for (int i = 0; i < 5; ++i) {
    hub.frames(kStepsPerSecond * 80);
    EXPECT_EQ(walls(hub[0]), walls(hub[1]));
  }
}

}  // namespace
}  // namespace cf::test

namespace cf::test {
namespace {

TEST(ThreePlayers, EveryoneSeesTheFeedAndOnlyTheShooterIsCredited) {
  Hub hub(3, Hub::arena(R"({"type": "sniper_pickup", "x": 560, "y": 1952})"));
  for (int i = 0; i < 3; ++i)
    press(hub, i, Key::Space);
  ASSERT_TRUE(hub.until([&] { return landed(hub[0]) && landed(hub[1]) && landed(hub[2]); }, 300));
  ASSERT_TRUE(walk_to(hub, 0, 600));
  press(hub, 0, Key::Num2);
  ASSERT_EQ(hub[0].cube()->inv.selected, 10);
  // The sniper widens the view while it is held.
  EXPECT_EQ(hub[0].engine().room().views[0].area.width(), 1600);
  Client& a = hub[0];
  Client& victim = hub[2];
  ASSERT_TRUE(shoot_dead(hub, a, victim, 3000));
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(hub[i].chat_lines.empty()) << i;
    EXPECT_EQ(hub[i].chat_lines.back().text, "player2 was killed by player0") << i;
  }
  EXPECT_EQ(hub[0].statistic_get("kills"), 1);
  EXPECT_EQ(hub[1].statistic_get("kills"), 0);
  // Once the dead player has left, two are left and nobody has won.
  ASSERT_TRUE(hub.until([&] { return !victim.running(); }, 100));
  hub.frames(320);
  EXPECT_EQ(hub[0].cube()->st.left, 2);
  EXPECT_EQ(hub[1].cube()->st.left, 2);
  EXPECT_EQ(hub[0].cube()->st.dowin, 1);
}

}  // namespace
}  // namespace cf::test

namespace cf::test {
namespace {

TEST(RemoteViews, ASkinThatNamesNothingDrawsNothingButStillTouches) {
  Hub hub(2, Hub::arena(R"({"type": "smg_pickup", "x": 560, "y": 1952})"));
  hub[1].profile.sprite = SpriteId(500);
  press(hub, 0, Key::Space);
  press(hub, 1, Key::Space);
  ASSERT_TRUE(hub.until([&] { return landed(hub[0]) && landed(hub[1]); }, 300));
  ASSERT_TRUE(walk_to(hub, 1, 600));
  EXPECT_TRUE(hub[1].cube()->inv.slots[1].got);
  EXPECT_EQ(hub[0].engine().count(kinds::smg_pickup), 0) << "the view took it on the other client";
  Draw& d = hub[0].engine().draw();
  d.set_recording(true);
  hub.frames(1);
  d.set_recording(false);
  for (const DrawCall& call : d.recorded())
    EXPECT_NE(call.sprite, SpriteId(500));
  const Instance* view = hub[0].engine().first(kinds::other_cube);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->sprite, SpriteId(500));
}

}  // namespace
}  // namespace cf::test

namespace cf::test {
namespace {

TEST(Chests, TheOpenerDropsFourForEveryoneAndOthersOnlySeeItOpen) {
  Hub hub(2, Hub::arena(R"({"type": "chest", "x": 560, "y": 1944})"));
  press(hub, 0, Key::Space);
  press(hub, 1, Key::Space);
  ASSERT_TRUE(hub.until([&] { return landed(hub[0]) && landed(hub[1]); }, 300));
  const int before = static_cast<int>(things(hub[1], kinds::pickup).size());
  ASSERT_TRUE(walk_to(hub, 0, 540));
  hub.frames(2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(hub[i].engine().first(kinds::chest)->image_index, 1) << i;
  const auto loot = things(hub[0], kinds::pickup);
  EXPECT_EQ(static_cast<int>(things(hub[1], kinds::pickup).size()), before + 4);
  EXPECT_EQ(things(hub[1], kinds::pickup).size(), loot.size());
  // The other player's touch of the open chest drops nothing more.
  ASSERT_TRUE(walk_to(hub, 1, 560));
  hub.frames(2);
  EXPECT_LE(things(hub[0], kinds::pickup).size(), loot.size());
}

}  // namespace
}  // namespace cf::test

namespace cf::test {
namespace {

class Duel : public ::testing::Test {
 protected:
  explicit Duel(const char* objects) : hub(2, Hub::arena(objects)) {
    press(hub, 0, Key::Space);
    press(hub, 1, Key::Space);
    landed_ = hub.until([&] { return landed(hub[0]) && landed(hub[1]); }, 300);
  }
  Hub hub;
  bool landed_ = false;
};

class KnifeDuel : public Duel {
 protected:
  KnifeDuel() : Duel(R"({"type": "knife_pickup", "x": 560, "y": 1952})") {}
};

TEST_F(KnifeDuel, TheKnifeHurtsOnTheVictimsClientAndNamesTheHolder) {
  ASSERT_TRUE(landed_);
  ASSERT_TRUE(walk_to(hub, 0, 600));
  press(hub, 0, Key::Num2);
  ASSERT_EQ(hub[0].cube()->inv.selected, 7);
  // Back to the other player, aiming at him: his own client sees the zone and takes damage.
  ASSERT_TRUE(walk_to(hub, 0, hub[1].cube()->x + 40));
  hub[0].mouse_at_room(hub[1].cube()->x, hub[1].cube()->y);
  hub.frames(10);
  EXPECT_LT(hub[1].cube()->st.vida, 100);
  EXPECT_EQ(hub[0].cube()->st.vida, 100) << "the own zone hurts nobody on its own client";
  hub[1].cube()->st.vida = 0.5;
  ASSERT_TRUE(hub.until([&] { return hub[1].cube()->st.die; }, 20));
  ASSERT_FALSE(hub[1].chat_lines.empty());
  EXPECT_EQ(hub[1].chat_lines.back().text, "player1 was killed by player0");
  EXPECT_EQ(hub[0].statistic_get("kills"), 0) << "the knife credits nobody";
}

class BuildDuel : public Duel {
 protected:
  BuildDuel() : Duel("") {}
};

// A tap (press and release in one frame) places the piece held, on the grid, paid once, and
// leaves no ghost behind to be placed by a later release. The press makes the ghost on the
// 24-pixel grid: each tap falls where that grid and the 48-pixel one differ in x and in y.
TEST_F(BuildDuel, ATapPlacesThePieceHeldAndLeavesNoGhost) {
  ASSERT_TRUE(landed_);
  Client& a = hub[0];
  using Place = std::pair<double, double>;
  // The pieces of a kind, ghosts or placed: where they stand.
  auto pieces = [&](KindId kind, bool ghosts) {
    std::vector<Place> at;
    for (Instance* i : a.engine().all(kind)) {
      auto* p = dynamic_cast<match::Piece*>(i);
      if (p != nullptr && i->kind() == kind && p->ghost() == ghosts) at.emplace_back(i->x, i->y);
    }
    return at;
  };
  struct Tap {
    Key item;
    KindId kind;
    double dx;
  };
  const double orbs = a.cube()->st.orbs;
  int tapped = 0;
  for (const Tap& t : {Tap{Key::F1, kinds::floor, -96}, Tap{Key::F3, kinds::orb, 96}}) {
    SCOPED_TRACE(t.kind.value);
    press(hub, 0, t.item);
    const double cell_x = std::floor((a.cube()->x + t.dx) / 48) * 48;
    const double cell_y = std::floor(a.cube()->y / 48) * 48;
    a.mouse_at_room(cell_x + 30, cell_y + 10);
    hub.frames(1);
    ASSERT_LT(a.cube()->st.distm, 144) << "near enough to build";
    a.mouse_button(true);
    a.mouse_button(false);
    hub.frames(3);
    ++tapped;
    const std::vector<Place> placed{{cell_x, cell_y + 24}};
    EXPECT_EQ(pieces(t.kind, false), placed) << "placed, on the 48-pixel grid";
    for (KindId k : {kinds::floor, kinds::spike, kinds::orb})
      EXPECT_TRUE(pieces(k, true).empty());
    EXPECT_EQ(a.cube()->st.orbs, orbs - 10 * tapped);
  }
  EXPECT_EQ(pieces(kinds::floor, false).size(), 1u) << "the orb's tap placed no wall";
}

class SpikeDuel : public Duel {
 protected:
  SpikeDuel() : Duel("") {}
};

TEST_F(SpikeDuel, ASpikeHurtsWhoWalksIntoItAndCreditsItsBuilder) {
  ASSERT_TRUE(landed_);
  Client& a = hub[0];
  Client& b = hub[1];
  press(hub, 0, Key::F2);
  const double cell_x = std::floor((b.cube()->x + 96) / 48) * 48;
  a.mouse_at_room(cell_x + 10, a.cube()->y);
  hub.frames(1);
  ASSERT_LT(a.cube()->st.distm, 144);
  a.mouse_button(true);
  hub.frames(2);
  a.mouse_button(false);
  hub.frames(2);
  ASSERT_EQ(b.engine().count(kinds::spike), 1);
  b.cube()->st.vida = 12;
  ASSERT_TRUE(walk_to(hub, 1, cell_x));
  ASSERT_TRUE(hub.until([&] { return b.cube()->st.die; }, 20));
  EXPECT_EQ(b.chat_lines.back().text, "player1 was spiked to death");
  EXPECT_EQ(a.statistic_get("kills"), 1);
}

}  // namespace
}  // namespace cf::test
