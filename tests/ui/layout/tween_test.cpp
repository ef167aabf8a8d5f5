/*
 * Checks tweens from their start to their end values, and the ease table on its own. Performing a
 * state gives the live element a second one, linked as tween_to, that holds the end values; each
 * frame then mixes the live element towards it until the tween flag drops. The fixture runs at a
 * fixed 60 frames a second, so lengths can be counted in frames. Tests start tweens through
 * perform, show, close or tween, and then run frames until the element is still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "test_canvas.h"
#include "ui/layout/ease.h"

namespace cf::layout::test {
namespace {

class Tweens : public ::testing::Test, public EngineFixture {
 protected:
  ElementId root, box;
  void SetUp() override {
    // The root has no special state and the quiet label has only an open one, which the recursive
    // test relies on.
    root = engine.load(
        "<styles>open:{alpha:0.25;} close:{alpha:0;tween-speed:0;} wide:{width:300;"
        "tween-type:ease;} shake:{x-offset:0.5;tween-type:shake;tween-speed:0.1;} "
        "red:{background:$0000FF;color:$0000FF;tween-type:shake;tween-speed:0.1;}</styles>"
        "<layout><canvas name[root] open[open] close[close]><canvas name[box] open[open] "
        "special[wide] error[shake] unerror[red]></canvas><label name[quiet] "
        "property[disable-events=1] open[open]></label></canvas></layout>");
    box = named(root, "box");
  }
  // Returns the number of frames run, 0 for an element already still. The limit keeps a tween that
  // does not end from hanging the test.
  int frames_until_still(ElementId e, int limit = 1000) {
    int n = 0;
    while (engine.store().flag(e, slot::tween) && n < limit) {
      frame(root);
      ++n;
    }
    return n;
  }
};

TEST_F(Tweens, PerformingTheSameStateTwiceStartsOneTween) {
  engine.perform(box, slot::on_open, false);
  ElementId first = engine.store().link(box, slot::tween_to);
  engine.perform(box, slot::on_open, false);
  // The same link shows that the second call did not replace the running tween with a new one.
  EXPECT_EQ(engine.store().link(box, slot::tween_to), first);
  EXPECT_EQ(num(box, slot::last_perform), slot::on_open);
  engine.perform(ElementId{}, slot::on_open, true);  // nothing at all
}

TEST_F(Tweens, HalfASecondAtSixtyFramesIsThirtyFramesAndEndsOnTheEndValues) {
  engine.show(root);
  const int frames = frames_until_still(box);  // 30 steps of 1/30, summed in floating point
  // Thirty additions of 1/30 may stop just short of 1, and then one more frame is needed.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 31);
  // Exact comparison is right here, because the end values themselves are stored and not the last
  // mix.
  EXPECT_EQ(num(box, slot::alpha), 0.25);
  EXPECT_EQ(num(box, slot::tween_speed), 0.5);
  EXPECT_EQ(num(box, slot::tween_from), -1);
  std::vector<std::string> events = drain();
  EXPECT_NE(std::find(events.begin(), events.end(), "!tween@box"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "!tween@root"), events.end());
  // The label has the same open state, but with disable-events set it queues no event.
  EXPECT_EQ(std::find(events.begin(), events.end(), "!tween@quiet"), events.end());
  EXPECT_FALSE(engine.store().flag(named(root, "quiet"), slot::tween));
}

TEST_F(Tweens, ShowingAnOpenWindowStartsNoTweenAndCloseThenShowOpensAgain) {
  engine.show(root);
  frames_until_still(root);
  // The last performed state is still on_open, so there is nothing to do. Closing changes it to
  // on_close, which lets the final show start a tween again.
  engine.show(root);
  EXPECT_FALSE(engine.store().flag(box, slot::tween));
  engine.close(root);
  frame(root);  // tween-speed 0 ends in the first frame
  EXPECT_FALSE(engine.store().flag(root, slot::tween));
  EXPECT_EQ(num(root, slot::alpha), 0);
  EXPECT_EQ(num(root, slot::last_perform), slot::on_close);
  engine.show(root);
  EXPECT_TRUE(engine.store().flag(root, slot::tween));
}

TEST_F(Tweens, AShakeIsIgnoredWhileTweeningAndEndsOnItsStartValues) {
  engine.perform(box, slot::on_special, false);
  engine.perform(box, slot::on_error, false);
  // The running tween still aims at the width of the special state, so the shake did not replace
  // it.
  EXPECT_EQ(num(engine.store().link(box, slot::tween_to), slot::width), 300);
  frames_until_still(box);
  const double x1 = num(box, slot::x1);
  engine.perform(box, slot::on_error, false);
  frame(root);  // the first frame mixes at e = 0
  frame(root);
  EXPECT_NE(num(box, slot::x1), x1);
  frames_until_still(box);
  EXPECT_EQ(num(box, slot::x1), x1);
  EXPECT_EQ(num(box, slot::x_offset), 0);
  // A shake does not count as the last performed state, which is why the same one can be performed
  // again right away.
  EXPECT_EQ(num(box, slot::last_perform), slot::on_special);
  engine.perform(box, slot::on_error, false);  // shakes again
  EXPECT_TRUE(engine.store().flag(box, slot::tween));
}

TEST_F(Tweens, ShakenColoursAreRoundedAndClampedPerChannel) {
  // Red is the lowest byte of a colour, and green and blue are 0 at both ends, so the whole number
  // can be checked as the red channel. The shake curve leaves the range 0 to 1: at 4.75 the mix of
  // 128 and 255 would be about 731, which has to stop at 255 and not spill into green.
  engine.store().set(box, slot::background_1, 0x000080);  // red 128
  engine.perform(box, slot::on_unerror, false);
  bool clamped = false;
  while (engine.store().flag(box, slot::tween)) {
    frame(root);
    const double c = num(box, slot::background_1);
    EXPECT_EQ(c, std::floor(c));
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 255);
    clamped = clamped || c == 255 || c == 0;
  }
  EXPECT_TRUE(clamped);
  EXPECT_EQ(num(box, slot::background_1), 0x000080);
}

TEST_F(Tweens, TheEndKeepsTextCaretCacheAndSurfaceOfTheLiveElement) {
  engine.perform(box, slot::on_special, false);
  // These changes reach the live element after the tween has copied it. Taking over the whole end
  // element would undo them, so the end must bring the new width and leave these slots alone.
  engine.store().set(box, slot::text, "typed");
  engine.store().set(box, slot::select1, 3.0);
  engine.invalidate_cache(box);
  const int cache = engine.build_cache(box);
  engine.store().set(box, slot::surface, 7.0);  // made after the tween's copies
  frames_until_still(box);
  EXPECT_EQ(engine.store().text(box, slot::text), "typed");
  EXPECT_EQ(num(box, slot::select1), 3);
  EXPECT_EQ(num(box, slot::child_cache), cache);
  EXPECT_EQ(num(box, slot::surface), 7);
  EXPECT_EQ(num(box, slot::width), 300);
}

TEST_F(Tweens, SpeedZeroEndsInTheFirstFrameAndUnknownCurvesAreFatal) {
  ElementId to = engine.tween(box);
  // A negative speed acts like zero, and the end values are reached in one frame.
  engine.store().set(to, slot::tween_speed, -3.0);
  engine.store().set(to, slot::alpha, 0.5);
  frame(root);
  EXPECT_FALSE(engine.store().flag(box, slot::tween));
  EXPECT_EQ(num(box, slot::alpha), 0.5);
  to = engine.tween(box);
  // The type is looked at when a frame mixes the values, so the fault is raised there and not when
  // it is set.
  engine.store().set(to, slot::tween_type, 4.0);
  EXPECT_EQ(fatal_text([&] { frame(root); }), "Unknown tween type 4");
}

TEST_F(Tweens, RecursivePerformReachesEveryDescendant) {
  ElementId quiet = named(root, "quiet");
  // An element without the state is passed over, but its children are still visited.
  engine.perform(root, slot::on_special, true);  // root has no special state
  EXPECT_TRUE(engine.store().flag(box, slot::tween));
  EXPECT_FALSE(engine.store().flag(quiet, slot::tween));
}

// The ease curve solved without the table's method: bisection on the curve's parameter.
double ease_by_bisection(double x) {
  // One coordinate of a cubic curve from 0 to 1 with the control values a and b.
  auto bez = [](double t, double a, double b) {
    return 3 * (1 - t) * (1 - t) * t * a + 3 * (1 - t) * t * t * b + t * t * t;
  };
  // The x coordinate rises with the parameter, so halving the interval closes in on the one
  // parameter that gives x. Two hundred halvings go past the precision of a double.
  double lo = 0, hi = 1;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (bez(mid, 0.25, 0.25) < x ? lo : hi) = mid;
  }
  return bez((lo + hi) / 2, 0.1, 1.0);
}

TEST(EaseTable, MatchesAnIndependentSolutionOfTheCurve) {
  EaseTable table;
  double worst = 0;
  for (int i = 0; i < kEaseEntries; ++i) {
    // Entry i holds the curve at (i + 1) / 3000, so the first entry is already above 0 and the
    // last one is the end of the curve.
    worst = std::max(worst, std::fabs(table.at(i) - ease_by_bisection((i + 1) / 3000.0)));
    if (i > 0) {
      EXPECT_GE(table.at(i), table.at(i - 1));
    }
  }
  EXPECT_LT(worst, 1e-6);
  EXPECT_NEAR(table.at(0), 0.000134, 5e-7);
  EXPECT_EQ(table.at(kEaseEntries - 1), 1.0);
  double e = 0;
  ASSERT_TRUE(table.eased(tween_type::ease, 0, e));
  EXPECT_EQ(e, table.at(0));
  // Progress 2999/3000 picks the last entry, so the curve reaches 1 one step before the progress
  // does.
  ASSERT_TRUE(table.eased(tween_type::ease, 2999.0 / 3000, e));
  EXPECT_EQ(e, 1.0);
  ASSERT_TRUE(table.eased(tween_type::shake, 0.05, e));
  EXPECT_NEAR(e, 4.75, 1e-9);
  // An unknown type is reported by the result, with no exception from the table itself.
  EXPECT_FALSE(table.eased(4, 0.5, e));
}

}  // namespace
}  // namespace cf::layout::test
