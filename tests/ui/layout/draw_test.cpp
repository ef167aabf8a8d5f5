/*
 * Checks what the layout engine draws by reading a canvas that records the calls made to it. A
 * test loads a small document, may place it or write slots in the store, then draws and looks up
 * the recorded calls by kind. Loading and drawing both clear the record, so what is found belongs
 * to the last draw. The expected edges and scales rest on text that measures 10 pixels a
 * character.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

class Drawing : public ::testing::Test, public EngineFixture {
 protected:
  ElementId load(const std::string& layout, const std::string& styles = "") {
    ElementId r = engine.load("<styles>" + styles + "</styles><layout>" + layout + "</layout>");
    canvas.drawn.clear();
    return r;
  }
  std::vector<Drawn> draw(ElementId root, bool clip = true) {
    canvas.drawn.clear();
    engine.draw(root, 1, clip);
    return canvas.drawn;
  }
};

TEST_F(Drawing, AnEmptyBoxIsSkippedWithItsChildrenWhenClipping) {
  ElementId root = load(
      "<container><canvas property[height=0,background-alpha=1]><label>x</label></canvas>"
      "</container>");
  EXPECT_TRUE(canvas.of("text").empty());
  draw(root);
  EXPECT_TRUE(canvas.of("gradient").empty());
  EXPECT_TRUE(canvas.of("text").empty());
  // Without clipping the empty box is visited too, so the label inside it shows.
  draw(root, false);
  EXPECT_EQ(canvas.of("text").size(), 1u);
}

TEST_F(Drawing, BackgroundSpriteAndBorderFollowTheBackgroundOpacity) {
  ElementId root = load(
      "<container><canvas name[none] style[b] property[background-alpha=-1]></canvas>"
      "<canvas name[faint] style[b] property[background-alpha=0.01]></canvas>"
      "<canvas name[solid] style[b] property[background-alpha=0.5,alpha=0.8]></canvas>"
      "</container>",
      "b:{background-sprite:1;border-size:2;height:40;alpha:0.6;}");
  // Just the solid box gets a background, at 0.5 x 0.8 = 0.4, its own alpha replacing the 0.6 of
  // the style. The borders of size 2 give the three boxes six outlines together.
  draw(root);
  ASSERT_EQ(canvas.of("gradient").size(), 1u);
  ASSERT_EQ(canvas.of("sprite").size(), 1u);
  EXPECT_NEAR(canvas.of("gradient")[0].alpha, 0.4, 1e-9);
  EXPECT_NEAR(canvas.of("sprite")[0].alpha, 0.4, 1e-9);
  const auto outlines = canvas.of("outline");
  ASSERT_EQ(outlines.size(), 6u);
  EXPECT_NEAR(outlines[0].alpha, 0.6, 1e-9);  // no background: the element's own alpha
  EXPECT_NEAR(outlines[5].alpha, 0.4, 1e-9);
  EXPECT_EQ(outlines[1].x1, -2);  // outside the box
}

TEST_F(Drawing, SpriteFills) {
  ElementId root = load("<canvas property[background-alpha=1,background-sprite=1]></canvas>");
  // The sprite is 64 by 32 and the box 40 by 10. Fill 0 squeezes the whole sprite: 40 / 64 =
  // 0.625. Fill 1 cuts out the middle at full size, from (64 - 40) / 2 = 12 and (32 - 10) / 2 =
  // 11. Fill 2 cuts from the top left corner. Fill 3 keeps the full width and takes 10 / 0.625 =
  // 16 rows from the middle, starting at 8.
  struct Case {
    double fill, left, top, w, h, xscale;
  } cases[] = {{0, 0, 0, 64, 32, 0.625},
               {1, 12, 11, 40, 10, 1},
               {2, 0, 0, 40, 10, 1},
               {3, 0, 8, 64, 16, 0.625}};
  engine.position(root, Rect{0, 0, 40, 10});
  for (const auto& c : cases) {
    engine.store().set(root, slot::background_sprite_fill, c.fill);
    draw(root);
    ASSERT_EQ(canvas.of("sprite").size(), 1u) << c.fill;
    const Drawn d = canvas.of("sprite")[0];
    EXPECT_NEAR(d.x1, c.left, 1e-6) << c.fill;
    EXPECT_NEAR(d.y1, c.top, 1e-6) << c.fill;
    EXPECT_NEAR(d.x2, c.w, 1e-6) << c.fill;
    EXPECT_NEAR(d.xscale, c.xscale, 1e-6) << c.fill;
  }
  engine.store().set(root, slot::background_sprite_fill, 4.0);
  draw(root);
  EXPECT_TRUE(canvas.of("sprite").empty());
}

TEST_F(Drawing, AnInvisibleElementDrawsNoDecorationButItsChildrenDraw) {
  ElementId root = load(
      "<canvas property[alpha=0,background-alpha=1,drop-shadow=3]><label property[alpha=1]>x"
      "</label>y</canvas>");
  draw(root);
  EXPECT_TRUE(canvas.of("gradient").empty());
  EXPECT_TRUE(canvas.of("roundrect").empty());
  // The label goes by its own alpha, not the 0 of its parent; the y belongs to the invisible
  // canvas and is not drawn.
  ASSERT_EQ(canvas.of("text").size(), 1u);
  EXPECT_EQ(canvas.of("text")[0].alpha, 1);
}

TEST_F(Drawing, ShadowLayersGrowWhileBelowTheSpread) {
  ElementId root = load("<canvas property[drop-shadow=2,drop-shadow-intensity=0.5]></canvas>");
  draw(root);
  const auto layers = canvas.of("roundrect");
  ASSERT_EQ(layers.size(), 5u);
  EXPECT_EQ(layers[4].x1, 2 - 8);
  EXPECT_EQ(layers[0].alpha, 0.5);
}

TEST_F(Drawing, UnwrappedLabelsScaleOnlyBelowNinetyEightHundredths) {
  ElementId root = load("<label>xxxxxxxxxx</label>");
  engine.position(root, Rect{0, 0, 100, 20});
  struct Case {
    double padding, scale;
  } cases[] = {{1.5, 1}, {3, 0.97}};
  // The text is 100 wide. Padding 1.5 leaves 98.5, and the factor 0.985 is treated as 1; padding 3
  // leaves 97, and 0.97 is applied.
  for (const auto& c : cases) {
    engine.store().set(root, slot::padding_left, c.padding);
    draw(root);
    EXPECT_NEAR(canvas.of("text")[0].xscale, c.scale, 1e-9) << c.padding;
  }
}

TEST_F(Drawing, AWrappedLabelIsAlwaysScaledWhileItTweens) {
  ElementId root = load("<label property[text-wrapping=1]>xx</label>");
  // One line is 20 high and the box 19.4, which counts as 19 whole pixels. At rest the text keeps
  // its size; during the tween it is squeezed by 19 / 20.
  engine.position(root, Rect{0, 0, 100, 19.4});
  draw(root);
  EXPECT_EQ(canvas.of("text")[0].xscale, 1);
  engine.tween(root);
  draw(root);
  EXPECT_NEAR(canvas.of("text")[0].xscale, 19.0 / 20, 1e-9);
}

TEST_F(Drawing, TextBoxesShowTipsStarsCaretAndSelection) {
  ElementId root = load(
      "<container><textbox name[t] property[password=1,tip-text='Password',height=20,width=200]>"
      "</textbox></container>");
  ElementId box = engine.find(root, "t");
  draw(root);
  EXPECT_EQ(canvas.of("text")[0].text, "Password");
  // Text replaces the tip, with one star for each character. The three stars are 30 wide and
  // centred in 200, so they begin at (200 - 30) / 2 = 85.
  engine.store().set(box, slot::text, "abc");
  engine.set_focused(box);
  millis = 100;
  draw(root);
  EXPECT_EQ(canvas.of("text")[0].text, "***");
  ASSERT_EQ(canvas.of("line").size(), 1u);
  EXPECT_EQ(canvas.of("line")[0].x1, 85);  // caret at 1: the left end of the centred text
  millis = 500;
  draw(root);
  EXPECT_TRUE(canvas.of("line").empty());
  engine.store().set(box, slot::select2, 3.0);
  draw(root);
  ASSERT_EQ(canvas.of("rectangle").size(), 1u);
  EXPECT_NEAR(canvas.of("rectangle")[0].alpha, 0.3, 1e-9);
  // Positions count from 1, so a selection from 1 to 3 covers two characters: 85 + 20 = 105.
  EXPECT_EQ(canvas.of("rectangle")[0].x2, 105);
}

TEST_F(Drawing, AScrollBoxShowsItsSurfaceTrackAndThumb) {
  ElementId root = load(
      "<container><scrollbox name[s] property[height=100]><canvas property[height=50]></canvas>"
      "</scrollbox></container>");
  ElementId s = engine.find(root, "s");
  frame(root);
  frame(root);
  draw(root);
  EXPECT_EQ(canvas.of("surface").size(), 1u);
  EXPECT_EQ(canvas.of("rectangle").size(), 1u);  // the track alone: the content fits
  // Written straight to the store, with no frame in between that could work them out again. 300 is
  // the end of the scroll, 400 - 100, so the thumb of 25 sits at the bottom: 100 - 25 = 75.
  engine.store().set(s, slot::content_h, 400.0);
  engine.store().set(s, slot::scrollbar_height, 25.0);
  engine.store().set(s, slot::scroll, 300.0);
  draw(root);
  const auto bars = canvas.of("rectangle");
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[1].y1, 75);
}

}  // namespace
}  // namespace cf::layout::test
