/*
 * Feeds one log hand-made time points, so the spacing of its reports is checked without sleeping.
 */
#include "server/interval_log.h"

#include <gtest/gtest.h>

namespace cf::server {
namespace {

using std::chrono::milliseconds;

TEST(IntervalLog, ALineAnIntervalTellsHowManyWentUnlogged) {
  IntervalLog log(milliseconds(1000));
  const IntervalLog::Clock::time_point t0{};
  EXPECT_EQ(log.note(t0), "") << "the first event is logged at once";
  EXPECT_FALSE(log.note(t0 + milliseconds(1)));
  EXPECT_FALSE(log.note(t0 + milliseconds(999)));
  EXPECT_EQ(log.note(t0 + milliseconds(1000)), " (with 2 more since the last report)");
  EXPECT_FALSE(log.note(t0 + milliseconds(1500)));
  // Counts only the event at 1500: the report at 1000 already told its two and began a new
  // interval.
  EXPECT_EQ(log.note(t0 + milliseconds(5000)), " (with 1 more since the last report)");
  EXPECT_EQ(log.note(t0 + milliseconds(6000)), "") << "a quiet interval has nothing to add";
}

}  // namespace
}  // namespace cf::server
