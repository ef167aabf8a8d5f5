#include "draw_fixture.h"

namespace cf::test {
namespace {

using TextTest = DrawTest;

TEST_F(TextTest, MeasuresLinesBrokenByHashAndWrappedAtAWidth) {
  // The hash breaks the line, so the width is that of "cde", the longer one, and the height that
  // of two lines.
  EXPECT_EQ(draw->string_width("ab#cde"), 30);
  EXPECT_EQ(draw->string_height("ab#cde"), 40);
  EXPECT_EQ(draw->string_width("\\#x"), 20);  // "#x": one line
  EXPECT_EQ(draw->string_height("\\#x"), 20);
  // "aaa bbb" takes 70 of the 75 allowed and adding " ccc" would need 110, so the text wraps once.
  // A separation of -1 stands for the font's own line height, and a width of -1 for no wrapping.
  EXPECT_EQ(draw->string_width_ext("aaa bbb ccc", -1, 75), 70);
  EXPECT_EQ(draw->string_height_ext("aaa bbb ccc", -1, 75), 40);
  EXPECT_EQ(draw->string_height_ext("aaa bbb ccc", 30, 75), 60);  // a set line separation
  EXPECT_EQ(draw->string_width_ext("aaa bbb ccc", -1, -1), 110);
}

TEST_F(TextTest, DrawsEachLineAlignedOnThePoint) {
  draw->set_halign(HAlign::Center);
  draw->set_valign(VAlign::Middle);
  draw->text(100, 100, "ab#cdef");
  ASSERT_EQ(device.batches.size(), 2u);
  EXPECT_EQ(device.lines[device.batches[0].texture], "ab");
  EXPECT_TRUE(has_vertex(device.batches[0].vertices, 90, 80));   // 20 wide, block 40 high
  EXPECT_TRUE(has_vertex(device.batches[1].vertices, 80, 100));  // 40 wide, second line
  draw->set_halign(HAlign::Right);
  draw->set_valign(VAlign::Bottom);
  draw->text(100, 100, "a\\#b");
  EXPECT_EQ(device.lines[device.batches.back().texture], "a#b");
  // The text is 30 wide and 20 high and ends at the point, so it starts at (70, 80).
  EXPECT_TRUE(has_vertex(last(), 70, 80));
}

TEST_F(TextTest, TransformedTextScalesAndTurnsAboutItsPoint) {
  draw->text_transformed(100, 100, "ab", 2, 1, 90);
  // The far end of the 20-pixel line, doubled, turned a quarter counterclockwise: straight up.
  EXPECT_TRUE(has_vertex(last(), 100, 60));
  EXPECT_TRUE(has_vertex(last(), 120, 60));  // and the line's 20-pixel height to the right
}

TEST_F(TextTest, InvalidUtf8DrawsAsReplacementCharacters) {
  // The literals are split because b is a hex digit and would otherwise be read as part of the
  // escape before it. The stray byte and the cut-off sequence each become one replacement
  // character, and the b that follows survives.
  draw->text(0, 0,
             "a\xFF\xC3"
             "b#\xE2\x82");
  EXPECT_FALSE(device.invalid_text);
  ASSERT_EQ(device.batches.size(), 2u);
  EXPECT_EQ(device.lines[device.batches[0].texture],
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(draw->string_width("a\xFF"
                               "b"),
            30);
}

TEST_F(TextTest, RunTimeFontsUseTheStandInAndTheirCharacterRange) {
  FontId title = draw->font_add("Arial Black", 24, true, 32, 127);
  FontId text = draw->font_add("No Such Family", 16, false);
  draw->set_font(title);
  // The middle character is U+00E9, or 233, outside the range 32 to 127, so it is left out.
  draw->text(0, 0, "a\xC3\xA9z");
  EXPECT_EQ(device.lines[device.batches.back().texture], "az");
  // Two fonts were added but one has been opened: a face is opened when text first needs it.
  ASSERT_EQ(device.fonts.size(), 1u);
  EXPECT_EQ(device.fonts[0].file.filename(), "OpenSans-ExtraBold.ttf");
  EXPECT_FALSE(device.fonts[0].bold);   // the face is bold already
  // At 96 pixels to the inch, 24 points are 24 * 96 / 72 = 32 pixels.
  EXPECT_EQ(device.fonts[0].size, 32);  // 24 points
  draw->set_font(text);
  draw->text(0, 0, "\xC3\xA9");
  EXPECT_EQ(device.fonts[1].file.filename(), "DejaVuSans.ttf");
  EXPECT_EQ(device.lines[device.batches.back().texture], "\xC3\xA9");
}

TEST_F(TextTest, FontNumbersThatNameNothingWriteInTheDefaultFont) {
  draw->set_font(FontId(99));
  EXPECT_EQ(draw->string_width("abc"), 30);
  draw->set_font(FontId());
  EXPECT_EQ(draw->string_width("abc"), 30);
  EXPECT_EQ(device.fonts.size(), 1u);  // one default face, opened once
}

}  // namespace
}  // namespace cf::test
