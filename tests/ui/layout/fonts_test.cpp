/*
 * Checks that the engine makes its three window fonts once, at the first load, unless fonts were
 * set before it.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

class Fonts : public ::testing::Test, public EngineFixture {};

constexpr const char* kDoc = "<layout><label property[font=@f_text]>x</label></layout>";

TEST_F(Fonts, TheFirstLoadMakesTheThreeWindowFontsOnce) {
  engine.load(kDoc);
  engine.load(kDoc);
  EXPECT_EQ(canvas.fonts_made,
            (std::vector<std::string>{"Arial Black 24", "Verdana 16", "Verdana 10"}));
  EXPECT_TRUE(engine.window_font(WindowFont::Small).valid());
}

TEST_F(Fonts, AFontThatMeasuresNothingStopsEveryLaterAttempt) {
  canvas.fonts_fail = true;
  engine.load(kDoc);
  // The canvas can make fonts again, but the failure is remembered: the list still holds just the
  // first font tried, and the other two were not asked for.
  canvas.fonts_fail = false;
  engine.load(kDoc);
  EXPECT_EQ(canvas.fonts_made, std::vector<std::string>{"Arial Black 24"});
  EXPECT_FALSE(engine.fonts_may_load());
  EXPECT_FALSE(engine.window_font(WindowFont::Title).valid());
}

TEST_F(Fonts, FontsSetBeforeTheFirstLoadAreKept) {
  engine.set_window_fonts(FontId{1}, FontId{2}, FontId{3});
  engine.load(kDoc);
  EXPECT_TRUE(canvas.fonts_made.empty());
  EXPECT_EQ(engine.window_font(WindowFont::Text), FontId{2});
}

}  // namespace
}  // namespace cf::layout::test
