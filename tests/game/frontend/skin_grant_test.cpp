// The per-step ownership scan and insertion through which every skin is added.
#include <gtest/gtest.h>

#include <array>

#include "game/frontend/skin_grant.h"

namespace cf::front {
namespace {

// Fills the list from slot 1 on and leaves slot 0 and the rest at 0, which these tests give
// SkinGrant as the empty mark.
std::array<int, 41> cubes(std::initializer_list<int> filled) {
  std::array<int, 41> a{};
  int i = 1;
  for (int s : filled)
    a[static_cast<std::size_t>(i++)] = s;
  return a;
}

TEST(SkinGrant, AGrantedSkinLandsInTheFirstEmptySlotOnTheStepsItTakes) {
  auto own = cubes({10, 12, 13});
  SkinGrant g(own, 0);
  ASSERT_TRUE(g.grant());
  // A second grant is refused while the first is still waiting for its slot.
  EXPECT_FALSE(g.grant());
  // Each step looks at one slot. Slots 1 to 3 are taken, so the skin can't land before the fourth
  // step, in slot 4.
  for (int step = 1; step <= 3; ++step) {
    g.step(39);
    EXPECT_EQ(own[4], 0) << step;
  }
  g.step(39);
  EXPECT_EQ(own[4], 39);
  EXPECT_EQ(g.state(), GrantState::Done);
}

TEST(SkinGrant, TheScanFindsAnOwnedSkinOnItsSlotsStepAndNotInTheLastSlot) {
  // 39 stands in slot 5, so four steps leave the state open and the fifth finds it.
  auto own = cubes({10, 1, 2, 3, 39});
  SkinGrant g(own, 0);
  for (int step = 1; step <= 4; ++step)
    g.step(39);
  EXPECT_EQ(g.state(), GrantState::Open);
  g.step(39);
  EXPECT_EQ(g.state(), GrantState::Done);
  EXPECT_FALSE(g.grant());

  std::array<int, 41> full{};
  full.fill(5);
  // The skin is owned, but in slot 40, which the scan never reports however many steps it runs.
  full[40] = 39;
  SkinGrant last(full, 0);
  for (int step = 0; step < 60; ++step)
    last.step(39);
  EXPECT_EQ(last.state(), GrantState::Open);
}

TEST(SkinGrant, AFullListNeverTakesTheSkinAndPlaceableSaysSo) {
  std::array<int, 31> owns{};
  owns.fill(11);
  // The empty mark here is 9, so a list full of 11 has no free slot and the grant stays pending.
  SkinGrant g(owns, 9);
  EXPECT_FALSE(g.placeable(55));
  g.grant();
  for (int step = 0; step < 40; ++step)
    g.step(55);
  EXPECT_EQ(g.state(), GrantState::Granted);
  auto own = cubes({10, 20});
  SkinGrant h(own, 0);
  // 20 is already in the list, so it can't be placed again, while 21 has a free slot to go to.
  EXPECT_FALSE(h.placeable(20));
  EXPECT_TRUE(h.placeable(21));
}

}  // namespace
}  // namespace cf::front
