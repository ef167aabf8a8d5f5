/*
 * Checks what the window driver does for the windows in common: refusing unknown kinds, fitting
 * root elements to the room, swapping documents, closing roots and queueing notices. Tests change
 * the room, document or message, advance with step(), and read the element store afterwards, since
 * layout and tweens move on with the steps. Notices share one message window, so their order
 * depends on its wait counter and its close tween.
 */
#include "windows_fixture.h"

namespace cf::windows::test {
namespace {

using layout::slot::x1;
using layout::slot::x2;
using layout::slot::y1;
using layout::slot::y2;

using Driver = WindowsTest;

// The log line is written before the kind is checked, so it is there even though the call throws.
TEST_F(Driver, UnknownKindsAreFatalAfterTheLogLine) {
  EXPECT_THROW(windows.orv_show_replace(9, "x"), FatalGameError);
  ASSERT_FALSE(port.log.empty());
  EXPECT_EQ(port.log.back(), "Replacing window 9");
  EXPECT_THROW(windows.orv_show_isopen(-1), FatalGameError);
  EXPECT_FALSE(windows.orv_show_isopen(index_of(WindowKind::login)));
}

TEST_F(Driver, TheAreaFollowsTheRoomAndTheKeyboardCutsIt) {
  windows.orv_show_statistics();
  step();
  const layout::ElementId overlay = windows.root(WindowKind::statistics);
  EXPECT_EQ(store().num(overlay, x2), 1024);
  EXPECT_EQ(store().num(overlay, y2), 768);
  screen.room = {800, 600};
  step();
  EXPECT_EQ(store().num(overlay, x2), 800);

  windows.orv_show_keyboard();
  // The keyboard needs these steps to slide in. Its top edge then becomes the bottom of the other
  // window's area, while its own root keeps the full height of 600.
  step(40);
  const double top = store().num(find(WindowKind::keyboard, "window"), y1);
  EXPECT_GT(top, 300);
  EXPECT_LT(top, 600);
  EXPECT_EQ(store().num(windows.root(WindowKind::keyboard), y2), 600)
      << "the keyboard keeps it all";
  EXPECT_EQ(store().num(overlay, y2), top);
}

// Element ids taken before a replacement are dead afterwards and must be looked up again. The open
// flag belongs to the window kind, so it survives the change of tree.
TEST_F(Driver, ReplacingADocumentDestroysTheOldTreeAndKeepsTheFlag) {
  windows.orv_show_friends();
  const layout::ElementId old = windows.root(WindowKind::friends);
  const layout::ElementId old_box = find(WindowKind::friends, "friends.container");
  windows.orv_show_replace(index_of(WindowKind::friends), default_document(WindowKind::friends));
  EXPECT_FALSE(store().alive(old));
  EXPECT_FALSE(store().alive(old_box));
  EXPECT_TRUE(windows.orv_show_isopen(index_of(WindowKind::friends)));
  EXPECT_TRUE(store().alive(windows.root(WindowKind::friends)));
  EXPECT_NE(find(WindowKind::friends, "friends.container"), layout::ElementId{});
}

// The close state sits on the scroll box and not on the canvas, so closing the root has no state
// to perform and the window still counts as open after 60 steps.
TEST_F(Driver, ARootWithoutACloseStateStaysOpen) {
  windows.orv_show_replace(
      index_of(WindowKind::statistics),
      "<constants></constants><styles>a: { width: max; }</styles><layout><canvas open[a]>"
      "<scrollbox name[statistics.container] close[a] /></canvas></layout>");
  windows.orv_show_statistics();
  step();
  windows.engine().close(windows.root(WindowKind::statistics));
  step(60);
  EXPECT_TRUE(windows.open(WindowKind::statistics));
}

class Toast : public WindowsTest {
 protected:
  int steps_until_next() {
    const std::string now = text_of(WindowKind::message, "message.title");
    int steps = 0;
    // The limit ends the loop when the title never changes.
    while (text_of(WindowKind::message, "message.title") == now && steps < 1000) {
      step();
      ++steps;
    }
    return steps;
  }
};

TEST_F(Toast, NoticesFollowEachOtherForFiveSecondsEach) {
  windows.show_message("one");
  windows.show_message("two");
  windows.show_message("three");
  EXPECT_EQ(text_of(WindowKind::message, "message.title"), "one");
  EXPECT_EQ(windows.toast_queue(), 2u);
  // Five seconds at 60 steps a second. When the wait reaches 0 the window closes, and the next
  // text comes after that tween, so a full turn is 300 + 30 = 330 steps.
  EXPECT_EQ(windows.toast_wait(), 300);
  step(300);
  EXPECT_EQ(windows.toast_wait(), 0);
  EXPECT_TRUE(windows.orv_show_isopen(index_of(WindowKind::message))) << "open while sliding out";
  EXPECT_NEAR(steps_until_next(), 30, 2) << "the root's half-second close tween";
  EXPECT_EQ(text_of(WindowKind::message, "message.title"), "two");
  EXPECT_NEAR(steps_until_next(), 330, 2);
  EXPECT_EQ(text_of(WindowKind::message, "message.title"), "three");
  // The last notice needs about 330 steps as well, so 340 are enough to find the window closed.
  step(340);
  EXPECT_FALSE(windows.open(WindowKind::message));
}

TEST_F(Toast, ATextAfterAnEarlyCloseShowsAtOnceAndNetworkTextIsPlain) {
  windows.show_message("first");
  step(40);
  click(WindowKind::message, "message.close");
  step(40);
  EXPECT_FALSE(windows.open(WindowKind::message));
  // Only 80 of the 300 steps have passed, yet a closed window does not make the next text wait.
  EXPECT_GT(windows.toast_wait(), 0);
  windows.show_message("<b>@txt_login</b>#");
  EXPECT_TRUE(windows.open(WindowKind::message));
  EXPECT_EQ(windows.toast_queue(), 0u);
  EXPECT_EQ(text_of(WindowKind::message, "message.title"), "<b>@txt_login</b>\\#");
  // Markup in the message would have added elements here if it had been parsed.
  EXPECT_EQ(store().children(find(WindowKind::message, "titlebar"))->size(), 2u);
}

TEST_F(Toast, ADocumentWithoutItsTitleIsFatal) {
  windows.orv_show_replace(
      index_of(WindowKind::message),
      "<constants></constants><styles></styles><layout><canvas></canvas></layout>");
  EXPECT_THROW(windows.show_message("x"), FatalGameError);
}

}  // namespace
}  // namespace cf::windows::test
