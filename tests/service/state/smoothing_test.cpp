#include "service/state/smoothing.h"

#include <gtest/gtest.h>

namespace cf::service {
namespace {

constexpr SmoothingClock at(std::int64_t ms) {
  return SmoothingClock{ms * 1000, 100000};  // positions expected every 100 ms
}

TEST(Smoothing, ATargetMoreThanAHundredPixelsAwayIsJumpedTo) {
  Smoothing s;
  receive_target(s, 150, 0, 0, 0, at(0));
  EXPECT_EQ(s.shown_x, 150);
  Smoothing t;
  receive_target(t, 100, 0, 0, 0, at(0));
  EXPECT_EQ(t.shown_x, 0);
}

TEST(Smoothing, EachModeFollowsTheTargetItsOwnWay) {
  struct Case {
    double mode;
    double after_one;   // shown x after one step at 50 ms
    double after_late;  // and after a further step at 300 ms
  };
  const Case cases[] = {
      {0, 25, 50},        // along the interval, then on the target
      {1, 17.5, 28.875},  // a gap within 2 to 64: 35 % of the way
      {2, 50, 50},       {4, 25, 50},
      {8, 12.5, 31.25},  {9, 20, 32},  // 40 % of the gap per step when still
      {42, 0, 0},                      // outside 0 to 10: the shown position stays
  };
  for (const Case& c : cases) {
    Smoothing s;
    receive_target(s, 50, 0, 0, 0, at(0));
    smoothing_step(s, c.mode, at(50));
    EXPECT_NEAR(s.shown_x, c.after_one, 1e-9) << c.mode;
    smoothing_step(s, c.mode, at(300));
    EXPECT_NEAR(s.shown_x, c.after_late, 1e-9) << c.mode;
    EXPECT_EQ(s.shown_speed, 0);
    EXPECT_EQ(s.delay, 2);
  }
  Smoothing far;
  receive_target(far, 80, 0, 0, 0, at(0));
  smoothing_step(far, 1, at(10));
  EXPECT_EQ(far.shown_x, 80) << "mode 1 snaps across a gap of 64 or more";
}

TEST(Smoothing, ModeNineLeadsAMovingTargetAlongItsDirection) {
  Smoothing s;
  receive_target(s, 0, 0, 4, 0, at(0));
  for (int i = 0; i < 4; ++i)
    smoothing_step(s, 9, at(33 * i));
  // 0.6 S + 0.4 (T + d * v): the point ahead grows by 4 a step.
  EXPECT_NEAR(s.shown_x, 7.296, 1e-9);
  EXPECT_EQ(s.shown_direction, 0);
}

TEST(Smoothing, ATurnOfMoreThanNinetyDegreesIsSharpWithoutWrapping) {
  Smoothing s;
  receive_target(s, 10, 10, 1, 10, at(0));
  receive_target(s, 12, 10, 1, 350, at(33));
  EXPECT_TRUE(s.sharp_turn);
  receive_target(s, 14, 10, 1, 300, at(66));
  EXPECT_FALSE(s.sharp_turn);
}

}  // namespace
}  // namespace cf::service
