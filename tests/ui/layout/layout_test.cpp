/*
 * Checks the boxes that the layout engine gives to elements. A test loads markup, calls position
 * with the rectangle for the root, given as edges and not as a size, and reads edges back from the
 * slots of the elements. Some sizes are measured against the box of the previous layout, so a
 * second position or frame call can be needed before they settle. The expected numbers rest on a
 * text measure of 10 pixels a character and 20 a line.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

// Boxes to the hundredth of a pixel, as the worked layouts give them.
constexpr double kHundredth = 0.005;

class Layout : public ::testing::Test, public EngineFixture {
 protected:
  ElementId load(const std::string& layout, const std::string& styles = "") {
    return engine.load("<styles>" + styles + "</styles><layout>" + layout + "</layout>");
  }
  double width(ElementId e) { return num(e, slot::x2) - num(e, slot::x1); }
  double height(ElementId e) { return num(e, slot::y2) - num(e, slot::y1); }
  // Valid for an element that has a child list, with i inside it.
  ElementId child(ElementId e, int i) { return (*engine.store().children(e))[i]; }
};

TEST_F(Layout, ARowSharesItsRoomByTheChildrensRanges) {
  ElementId row = load(
      "<multielement><label property[width=max]>xxxxxxxxxx</label>"
      "<label property[width=50]></label></multielement>");
  // The second child is fixed at 50, so the first takes nearly all the rest; together they end
  // about one pixel short of 600.
  engine.position(row, Rect{0, 0, 600, 40});
  EXPECT_NEAR(width(child(row, 0)), 548.97, kHundredth);
  EXPECT_NEAR(num(child(row, 1), slot::x1), 548.97, kHundredth);
  EXPECT_NEAR(width(child(row, 1)), 50, kHundredth);
  EXPECT_NEAR(600 - num(child(row, 1), slot::x2), 1.03, kHundredth);

  ElementId two = load(
      "<multielement><label property[width=max]>xxxxxxxxxx</label>"
      "<label property[width=max]>xxxxxxxxxxxxxxxxxxxx</label></multielement>");
  // The texts need 100 and 200. Each child gets that plus about half of the 300 left over, rather
  // than half of the row.
  engine.position(two, Rect{0, 0, 600, 40});
  EXPECT_NEAR(width(child(two, 0)), 249.77, kHundredth);
  EXPECT_NEAR(width(child(two, 1)), 349.54, kHundredth);
}

TEST_F(Layout, ATooNarrowRowKeepsFixedChildrenAndSqueezesTheOthers) {
  ElementId row = load(
      "<multielement><label property[width=300]></label>"
      "<label property[width=max]>xxxxxxxxxxxxxxxxxxxx</label></multielement>");
  engine.position(row, Rect{0, 0, 400, 40});
  // 300 and 200 do not fit in 400. The fixed child gives nothing up and the other is squeezed, but
  // not enough: the row runs past its right edge.
  EXPECT_NEAR(width(child(row, 0)), 300, kHundredth);
  EXPECT_LT(width(child(row, 1)), 200);
  EXPECT_GT(num(child(row, 1), slot::x2), 400);
}

TEST_F(Layout, ColumnChildrenStayWithinTheirLargestWidthAndLoseTheirSmallest) {
  ElementId col = load(
      "<container><label property[width=100]></label><label property[width=max]>"
      "xxxxxxxxxxxxxxxxxxxxxxxxx</label></container>");
  engine.position(col, Rect{0, 0, 200, 300});
  EXPECT_NEAR(width(child(col, 0)), 100, kHundredth);
  EXPECT_NEAR(width(child(col, 1)), 200, kHundredth);  // smaller than its 250 content
}

TEST_F(Layout, CentredAndFloatingChildrenTakeNoFlow) {
  ElementId col = load(
      "<container><label property[center=1,width=40,height=10]></label>"
      "<label property[height=10,width=30]></label>"
      "<label property[vertical-float=1,height=10]></label></container>");
  // The centred child lies at (200 - 40) / 2 = 80 and takes no room in the flow, so the next one
  // starts at 0. The floating one hangs on the lower edge, 100 - 10 = 90. All three still add
  // their 10 to the content height.
  engine.position(col, Rect{0, 0, 200, 100});
  EXPECT_NEAR(num(child(col, 0), slot::x1), 80, kHundredth);
  EXPECT_NEAR(num(child(col, 1), slot::y1), 0, kHundredth);
  EXPECT_NEAR(num(child(col, 2), slot::y1), 90, kHundredth);
  EXPECT_NEAR(num(col, slot::content_h), 30, kHundredth);  // the floating one counts

  ElementId row = load(
      "<multielement><label property[horizontal-float=1,width=30]></label>"
      "<label property[width=20]></label></multielement>");
  // The floating child goes to the right edge, 200 - 30 = 170, and the other is placed as if it
  // were alone.
  engine.position(row, Rect{0, 0, 200, 50});
  EXPECT_NEAR(num(child(row, 0), slot::x1), 170, kHundredth);
  EXPECT_NEAR(num(child(row, 1), slot::x1), 0, kHundredth);
}

TEST_F(Layout, OffsetsAreFractionsOfTheRoom) {
  ElementId col = load(
      "<container><label property[x-offset=1,width=10]></label>"
      "<label property[y-offset=-1,width=10]></label></container>");
  engine.position(col, Rect{10, 20, 110, 120});
  // The room is 1280 by 720, not the box of 100 by 100: 10 + 1280 = 1290. The second child starts
  // below the first, at 20 + 20, before 720 is taken off.
  EXPECT_NEAR(num(child(col, 0), slot::x1), 1290, kHundredth);
  EXPECT_NEAR(num(child(col, 1), slot::y1), 20 + 20 - 720, kHundredth);
}

TEST_F(Layout, RenderSizesFromTheSizeSpecs) {
  // The padding adds 40: content 30 gives 70 and a fixed 25 gives 65. 65535 serves as the upper
  // limit of a size that may grow, and -11.4 comes out the same as kSizeMax.
  struct Case {
    double spec, content, min, max;
  } cases[] = {{kSizeMin, 30, 70, 70},
               {kSizeMax, 30, 70, 65535},
               {kSizePreferred, 30, 50, 140},
               {25, 30, 65, 65},
               {-11.4, 30, 70, 65535}};
  ElementId e = engine.create(type::label);
  engine.store().set(e, slot::padding_left, 20.0);
  engine.store().set(e, slot::padding_right, 20.0);
  for (const auto& c : cases) {
    engine.set_renderwh(e, c.spec, kSizeMin, c.content, 0);
    EXPECT_EQ(num(e, slot::render_min_width), c.min) << c.spec;
    EXPECT_EQ(num(e, slot::render_max_width), c.max) << c.spec;
  }
}

TEST_F(Layout, ScrollBoxesStackTheirChildrenInAContentAreaOfTheirOwn) {
  ElementId root = load(
      "<container><scrollbox property[padding-left=5]></scrollbox><scrollbox property[height=100]>"
      "<canvas property[height=min]><label>a</label></canvas><canvas></canvas>"
      "</scrollbox></container>");
  engine.position(root, Rect{0, 0, 300, 700});
  ElementId empty = child(root, 0), full = child(root, 1);
  EXPECT_NEAR(height(empty), 64, kHundredth);
  // Children of a scroll box are placed from the origin of its content area, so x starts at 0. The
  // second canvas may grow and gets the full 65535, which with the 20 above it makes 65555.
  ElementId first = child(full, 0), second = child(full, 1);
  EXPECT_NEAR(num(first, slot::x1), 0, kHundredth);
  EXPECT_NEAR(width(first), 290, kHundredth);
  EXPECT_NEAR(height(first), 20, kHundredth);
  EXPECT_NEAR(num(second, slot::y1), 20, kHundredth);
  EXPECT_NEAR(height(second), 65535, kHundredth);
  EXPECT_NEAR(num(full, slot::content_h), 65555, kHundredth);
}

TEST_F(Layout, TheRootFillsTheRectangleWhateverItsOwnPlacement) {
  ElementId root = load("<canvas property[margin-left=9,x-offset=1,center=1,width=5]></canvas>");
  engine.position(root, Rect{3, 4, 500, 400});
  EXPECT_EQ(num(root, slot::x1), 3);
  EXPECT_EQ(num(root, slot::y2), 400);
}

TEST_F(Layout, WrappedTextIsAsWideAsItsWidestWordAndAsHighAsItsLines) {
  ElementId root = load(
      "<container><label property[text-wrapping=1,width=max]>aaaa bb cccccc dd</label>"
      "</container>");
  engine.position(root, Rect{0, 0, 70, 300});
  ElementId label = child(root, 0);
  // The widest word, cccccc, is 6 x 10. At 70 wide the lines are aaaa bb, then cccccc, then dd,
  // which gives the height 3 x 20 = 60 below.
  EXPECT_EQ(num(label, slot::content_w), 60);
  // Measured at the box of the previous layout: 70 wide, so three lines.
  engine.store().set(label, slot::content_changed, 1.0);
  engine.position(root, Rect{0, 0, 70, 300});
  EXPECT_EQ(num(label, slot::content_h), 60);
}

TEST_F(Layout, ATweeningChildIsLeftToItsTweenWhileItsCopiesArePlaced) {
  ElementId col = load(
      "<container><label name[a] property[height=10]></label><label name[b] property[height=10]>"
      "</label></container>");
  engine.position(col, Rect{0, 0, 100, 100});
  ElementId a = child(col, 0), b = child(col, 1);
  ElementId to = engine.tween(a);
  engine.store().set(to, slot::height, 30.0);
  engine.store().set(a, slot::y1, -5.0);
  engine.store().set(a, slot::render_min_height, 20.0);
  engine.store().set(a, slot::render_max_height, 20.0);
  engine.position(col, Rect{0, 0, 100, 100});
  // The layout places the two copies of a but not a itself, whose y1 keeps the -5 written above.
  EXPECT_EQ(num(a, slot::y1), -5);
  EXPECT_NEAR(height(to), 30, kHundredth);
  EXPECT_NEAR(height(engine.store().link(a, slot::tween_from)), 10, kHundredth);
  // The sibling flows by the render sizes that the tween has given the element: 20 (its own
  // slot was overwritten by the measuring pass only for the copies).
  EXPECT_NEAR(num(b, slot::y1), 20, kHundredth);
}

TEST_F(Layout, ReplacingChildrenBuildsAFreshCacheAndKeepsMemoryFlat) {
  ElementId root = load("<canvas><scrollbox name[list]></scrollbox></canvas>",
                        "row:{height:20;} cell:{width:max;}");
  ElementId list = engine.find(root, "list");
  const std::string rows =
      "<multielement style[row]><label style[cell]>a</label><label style[cell]>b</label>"
      "</multielement><multielement style[row]><label>c</label><label>d</label></multielement>";
  engine.replace_children(root, list, rows);
  // Replacing children drops the child cache at once; the slot holds -1 until a later frame builds
  // the next cache.
  const double old_cache = num(root, slot::child_cache);
  EXPECT_EQ(old_cache, -1);
  frame(root);
  frame(root);  // the first frame's layout gives the scroll box its content height
  ASSERT_EQ(engine.store().children(list)->size(), 2u);
  EXPECT_NEAR(num(child(list, 1), slot::y1), 20, kHundredth);
  const double first_cache = num(root, slot::child_cache);
  // Taken after the first frames have settled, so that the loop is compared with a steady state
  // and not with the first build-up.
  const std::size_t capacity = engine.store().capacity(), lists = engine.store().live_lists();
  const std::size_t caches = engine.cache_count(), maps = engine.store().live_maps();
  for (int i = 0; i < 1000; ++i) {
    engine.replace_children(root, list, rows);
    frame(root);
  }
  // The cache number goes up with the replacements while the count of caches below stays the same,
  // so each replacement has to release what it replaces.
  EXPECT_GT(num(root, slot::child_cache), first_cache);
  EXPECT_EQ(engine.store().capacity(), capacity);
  EXPECT_EQ(engine.store().live_lists(), lists);
  EXPECT_EQ(engine.store().live_maps(), maps);
  EXPECT_EQ(engine.cache_count(), caches);
  EXPECT_EQ(canvas.live_surfaces(), 1u);
}

}  // namespace
}  // namespace cf::layout::test
