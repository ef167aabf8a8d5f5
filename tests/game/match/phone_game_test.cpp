// Matches played on the phone controls: the stick moves and aims, buttons jump, fire, drop and
// choose cells.
#include <gtest/gtest.h>

#include "game/match/items/pickup.h"
#include "hub.h"

namespace cf::test {
namespace {

void tap(Hub& hub, int who, int finger, double gx, double gy) {
  hub[who].touch(finger, true, gx, gy);
  hub.frames(1);
  hub[who].touch(finger, false, gx, gy);
  hub.frames(1);
}

constexpr double kStickX = 160, kStickY = 560;

TEST(PhoneGame, DropBuildPickUpShootKillAndDrop) {
  Hub hub(2, Hub::arena(R"({"type": "pistol_pickup", "x": 560, "y": 1952})"), rooms::room0, true);
  Client& a = hub[0];
  Client& b = hub[1];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(hub[i].engine().count(kinds::vjoy), 0) << "the arena places no controls";
    for (const KindId k : {kinds::vjoy, kinds::shoot_button, kinds::jump_button, kinds::drop_button,
                           kinds::wallselect, kinds::wep1})
      hub[i].engine().create(k, 0, 0);
  }
  hub.frames(1);
  tap(hub, 0, 1, 1120, 640);
  tap(hub, 1, 1, 1120, 640);
  ASSERT_TRUE(hub.until([&] { return a.cube()->st.jump == 1 && b.cube()->st.jump == 1; }, 300));

  // The wall button, then a touch of the map near the cube, builds on every client.
  tap(hub, 0, 1, 968, 552);
  ASSERT_EQ(a.cube()->inv.selected, 0);
  hub.click_room(0, a.cube()->x - 96, a.cube()->y);
  auto walls = [](Client& c) {
    int n = 0;
    for (Instance* i : c.engine().all(kinds::floor))
      n += i->kind() == kinds::floor ? 1 : 0;
    return n;
  };
  EXPECT_EQ(walls(a), 1);
  EXPECT_EQ(walls(b), 1);

  // The stick pushed right walks onto the pistol; back in the middle it stops.
  a.touch(0, true, kStickX, kStickY);
  hub.frames(1);
  a.touch_move(0, kStickX + 128, kStickY);
  ASSERT_TRUE(hub.until([&] { return a.cube()->x >= 600; }, 200));
  a.touch_move(0, kStickX, kStickY);
  hub.frames(2);
  const double stopped = a.cube()->x;
  hub.frames(5);
  EXPECT_EQ(a.cube()->x, stopped);
  ASSERT_TRUE(a.cube()->inv.slots[1].got);

  // The slot button takes the pistol; a small push left aims without walking; fire kills.
  tap(hub, 0, 1, 920, 600);
  ASSERT_EQ(a.cube()->inv.selected, 4);
  a.touch_move(0, kStickX - 40, kStickY);
  hub.frames(2);
  EXPECT_NEAR(a.cube()->st.msangle, 180, 1e-9);
  a.touch(2, true, 1200, 560);
  ASSERT_TRUE(hub.until([&] { return b.cube()->st.die; }, 1500));
  a.touch(2, false, 1200, 560);
  hub.frames(3);
  EXPECT_EQ(a.statistic_get("kills"), 1);
  ASSERT_FALSE(b.chat_lines.empty());
  EXPECT_EQ(b.chat_lines.back().text, "player1 was killed by player0");

  // The drop button leaves the pistol with its rounds for everyone.
  const double rounds = a.cube()->inv.gunbull[1];
  tap(hub, 0, 3, 1232, 672);
  hub.frames(2);
  EXPECT_FALSE(a.cube()->inv.slots[1].got);
  int found = 0;
  for (Instance* i : a.engine().all(kinds::pistol_pickup)) {
    auto* p = dynamic_cast<match::Pickup*>(i);
    if (p != nullptr && p->amount() == static_cast<int>(rounds)) ++found;
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace cf::test
