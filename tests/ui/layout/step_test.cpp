/*
 * Drives one loaded window frame by frame with simulated mouse input and checks what changes:
 * queued events, scroll positions, drag flags, animation and layout. A test places the mouse, sets
 * button or wheel state, calls frame, then drains the event queue or reads slots. Input stays as
 * set until a helper or the test changes it, so pressed and released states must be replaced after
 * the frame they belong to. Coordinates are taken from laid-out slots, which is why a frame runs
 * before the test body starts.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

// The helpers only write input; nothing reacts until frame is called.
class Step : public ::testing::Test, public EngineFixture {
 protected:
  ElementId root;
  // The list is 300 high and holds eight rows of 100, so its content is 800 high and it can scroll
  // by 500. The first frame runs with the mouse outside the window to lay it out, and the drain
  // removes whatever that queued, so tests start from an empty queue.
  void SetUp() override {
    root = engine.load(
        "<styles>lit:{alpha:0.5;tween-speed:0.1;} dim:{alpha:1;tween-speed:0.1;} "
        "item:{height:100;}</styles><layout><container name[root]>"
        "<canvas name[outer] property[height=200]><label name[inner] hover[lit] unhover[dim] "
        "property[width=100,height=50]></label></canvas>"
        "<label name[mute] property[disable-events=1,height=30,width=100] hover[lit]></label>"
        "<canvas name[off] property[x-offset=2,height=10]><canvas name[spin]></canvas></canvas>"
        "<scrollbox name[list] property[height=300]>"
        "<canvas style[item] name[row0]></canvas><canvas style[item] name[row1]></canvas>"
        "<canvas style[item]></canvas><canvas style[item]></canvas><canvas style[item]></canvas>"
        "<canvas style[item]></canvas><canvas style[item]></canvas><canvas style[item]></canvas>"
        "</scrollbox></container></layout>");
    move(-100, -100);
    frame(root);
    drain();
  }
  void move(double x, double y) { input.mouse = {x, y}; }
  // A button's three flags are down, just pressed and just released. The any_button_pressed flag
  // is left alone here; a test that needs it sets it itself.
  void press() { input.left_button = {true, true, false}, input.any_button_held = true; }
  void hold() { input.left_button = {true, false, false}; }
  void release() { input.left_button = {false, false, true}, input.any_button_held = false; }
  void idle() {
    input.left_button = {};
    input.any_button_held = input.any_button_pressed = false;
    input.wheel = 0;
  }
};

// Hover comes before press for one element, and an outer element comes before those inside it. A
// leading "!" marks the end of a state.
TEST_F(Step, EnteringAndPressingQueueEventsOuterFirst) {
  move(50, 25);
  press();
  frame(root);
  EXPECT_EQ(drain(), (std::vector<std::string>{"mouse-hover@root", "mouse-press@root",
                                               "mouse-hover@outer", "mouse-press@outer",
                                               "mouse-hover@inner", "mouse-press@inner"}));
  release();
  frame(root);
  EXPECT_EQ(drain(), (std::vector<std::string>{"!mouse-press@root", "!mouse-press@outer",
                                               "!mouse-press@inner"}));
  // The point is still inside outer, which is 200 high, but below inner, which is 50 high, so one
  // hover ends and nothing else changes.
  move(50, 190);
  idle();
  frame(root);
  EXPECT_EQ(drain(), (std::vector<std::string>{"!mouse-hover@inner"}));
}

// Inner was pressed but the mouse has left it by the time the button comes up, so it reports only
// the lost hover. Root and outer still contain the mouse and do report the release.
TEST_F(Step, ReleasingOutsideThePressedBoxQueuesNoRelease) {
  move(50, 25);
  press();
  frame(root);
  drain();
  move(50, 190);
  release();
  frame(root);
  EXPECT_EQ(drain(), (std::vector<std::string>{"!mouse-press@root", "!mouse-press@outer",
                                               "!mouse-hover@inner"}));
}

// Switching events off only keeps the label out of the queue. Its hover style still starts a
// tween, and root, which contains it, still queues its own hover.
TEST_F(Step, HoverStatesRunAlsoWithEventsSwitchedOff) {
  ElementId mute = named(root, "mute");
  move(50, num(mute, slot::y1) + 5);
  frame(root);
  EXPECT_TRUE(engine.store().flag(mute, slot::tween));
  EXPECT_EQ(drain(), (std::vector<std::string>{"mouse-hover@root"}));
}

// A handler that returns false for an event keeps it out of the queue. The presses still arrive,
// so refusing the hover does not stop the rest of the step.
TEST_F(Step, TheFilterDecidesWhatIsQueued) {
  engine.register_handler([](ElementId, std::string_view name) { return name != "mouse-hover"; });
  move(50, 25);
  press();
  frame(root);
  EXPECT_EQ(drain(), (std::vector<std::string>{"mouse-press@root", "mouse-press@outer",
                                               "mouse-press@inner"}));
}

// The x-offset of 2 puts the canvas out of view, and its spinner stays at 0. Once the offset is
// cleared, a layout has to bring the canvas back into view before a step can reach the spinner, so
// two frames run before the check for 5.
TEST_F(Step, ACulledSubtreeIsNotSteppedButAReachedSpinnerTurns) {
  ElementId spin = named(root, "spin");
  engine.store().set(spin, slot::element_type, static_cast<double>(type::spinner));
  frame(root);
  EXPECT_EQ(num(spin, slot::animation), 0);
  engine.store().set(named(root, "off"), slot::x_offset, 0.0);
  engine.store().set(root, slot::content_changed, 1.0);
  frame(root);
  frame(root);
  EXPECT_EQ(num(spin, slot::animation), 5);
}

TEST_F(Step, AWindowIsLaidOutOnlyWhenAskedOrWhileItTweens) {
  ElementId inner = named(root, "inner");
  // A deliberately wrong position serves as a marker: it survives as long as no layout runs and is
  // overwritten by the first one that places the element.
  engine.store().set(inner, slot::x1, 999.0);
  frame(root);
  EXPECT_EQ(num(inner, slot::x1), 999);  // nothing asked for a layout
  engine.tween(inner);
  frame(root);  // its copies are placed; the element follows them from the next frame
  frame(root);
  EXPECT_EQ(num(inner, slot::x1), 0);
}

// The wheel is turned for one frame and then reset, or each further frame would count as another
// notch. The glide only approaches its goal, hence many frames and a tolerance. The goal of 240 is
// below the limit of 500, so clamping plays no part.
TEST_F(Step, OneWheelNotchGlidesAboutTwoHundredFortyPixels) {
  ElementId list = named(root, "list");
  move(100, num(list, slot::y1) + 50);
  frame(root);
  input.wheel = -1;
  frame(root);
  input.wheel = 0;
  for (int i = 0; i < 200; ++i)
    frame(root);
  EXPECT_NEAR(num(list, slot::scroll), 240, 0.5);
  EXPECT_EQ(num(list, slot::content_h), 800);
  EXPECT_EQ(canvas.live_surfaces(), 1u);
}

TEST_F(Step, ADragStartsBeyondFourPixelsAndFollowsTheMouse) {
  ElementId list = named(root, "list");
  const double top = num(list, slot::y1);
  move(100, top + 200);
  frame(root);
  press();
  frame(root);
  hold();
  // A distance of exactly 4 does not start a drag. The later move to 150 does, and at 120 the
  // scroll is 200 - 120 = 80, so the pixels moved before the drag began are not lost.
  move(100, top + 196);
  frame(root);
  EXPECT_EQ(num(list, slot::scroll), 0);
  EXPECT_FALSE(engine.store().flag(list, slot::drag_canvas));
  move(100, top + 150);
  frame(root);  // starts the drag
  move(100, top + 120);
  frame(root);
  EXPECT_EQ(num(list, slot::scroll), 80);  // from the press on
  drain();
  move(100, top + 100);
  frame(root);
  // While the content moves, its children neither step nor react to the mouse.
  for (const auto& e : drain())
    EXPECT_EQ(e.find("row"), std::string::npos) << e;
}

TEST_F(Step, TheBarFollowsTheMouseHalfwayEachFrameUntilTheButtonsAreUp) {
  ElementId list = named(root, "list");
  const double top = num(list, slot::y1), right = num(list, slot::x2);
  move(right - 5, top + 150);
  frame(root);
  press();
  // The flag is raised for the frame that grabs the bar and cleared before the next. That first
  // frame only sets drag_scroll; the scroll then goes from 0 to 125 and to 187.5, halving the
  // distance to 250 each time.
  input.any_button_pressed = true;
  frame(root);
  EXPECT_TRUE(engine.store().flag(list, slot::drag_scroll));
  input.any_button_pressed = false;
  hold();
  // The thumb is 300 * 300 / 800 = 112.5 high; its centre at 150 asks for a scroll of
  // (150 - 56.25) / (300 - 112.5) * 500 = 250.
  move(right - 5, top + 150);
  frame(root);
  EXPECT_EQ(num(list, slot::scroll), 125);
  frame(root);
  EXPECT_EQ(num(list, slot::scroll), 187.5);
  release();
  frame(root);
  EXPECT_FALSE(engine.store().flag(list, slot::drag_scroll));
}

// With a scroll of 0, a mouse 150 pixels into the box is over the second row, which spans 100 to
// 200, and not over the first.
TEST_F(Step, ScrollBoxChildrenAreSteppedInContentCoordinates) {
  ElementId list = named(root, "list");
  move(100, num(list, slot::y1) + 150);
  frame(root);
  const auto events = drain();
  EXPECT_NE(std::find(events.begin(), events.end(), "mouse-hover@row1"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "mouse-hover@row0"), events.end());
}

TEST_F(Step, RowsFarDownAScrolledListReactToTheMouse) {
  std::string rows;
  for (int i = 0; i < 40; ++i)
    rows += "<label name[row" + std::to_string(i) + "] style[row]>row</label>";
  const ElementId window = engine.load(
      "<styles>row:{width:max;height:50;}</styles><layout><container>"
      "<scrollbox name[list] property[width=400,height=300]>" +
      rows + "</scrollbox></container></layout>");
  const ElementId list = named(window, "list");
  move(-100, -100);
  frame(window);
  ASSERT_EQ(num(list, slot::content_h), 2000);
  // Writing the slot directly skips the glide, so the scroll is exactly 1000 when the mouse
  // arrives.
  engine.store().set(list, slot::scroll, 1000.0);
  // 25 pixels into the box is 1025 into the content: row 20, far below the room's height.
  move(100, num(list, slot::y1) + 25);
  frame(window);
  press();
  frame(window);
  release();
  frame(window);
  // The box and its container queue events too; only those of the rows matter here.
  std::vector<std::string> rows_seen;
  for (const std::string& e : drain())
    if (e.find("@row") != std::string::npos) rows_seen.push_back(e);
  EXPECT_EQ(rows_seen, (std::vector<std::string>{"mouse-hover@row20", "mouse-press@row20",
                                                 "!mouse-press@row20"}));
  EXPECT_TRUE(engine.store().flag(named(window, "row20"), slot::mouse_hover));
}

// Surfaces can vanish at any time, so a frame must notice and create a new one. Exactly one is
// expected because the window has a single scroll box.
TEST_F(Step, ALostSurfaceIsMadeAgain) {
  const int made = canvas.surfaces_created;
  canvas.lose_surfaces();
  frame(root);
  EXPECT_EQ(canvas.surfaces_created, made + 1);
  EXPECT_EQ(canvas.live_surfaces(), 1u);
}

// Only the row is marked as changed. That it is placed again within one frame shows the mark
// travels up through the scroll box to the window, where layout is started.
TEST_F(Step, ANeedForLayoutInsideAScrollBoxReachesTheWindow) {
  ElementId row0 = named(root, "row0");
  engine.store().set(row0, slot::x1, 77.0);
  engine.store().set(row0, slot::content_changed, 1.0);
  frame(root);
  EXPECT_EQ(num(row0, slot::x1), 0);
}

}  // namespace
}  // namespace cf::layout::test
