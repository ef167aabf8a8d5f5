/*
 * Presses keys of the on-screen keyboard by their labels and checks what they put into
 * screen.typed or into a focused text box. The fixture opens the keyboard and lets it slide in
 * before each test. Keys are looked up on the page in view alone, so a test that changes the page
 * has to step until the slide is over before it presses a key there.
 */
#include "windows_fixture.h"

namespace cf::windows::test {
namespace {

namespace slot = layout::slot;

class KeyboardWindow : public WindowsTest {
 protected:
  KeyboardWindow() {
    windows.orv_show_keyboard();
    step(40);
  }
  // The first key whose label is `label`, on the page shown.
  layout::ElementId key(const std::string& label) {
    for (const char* page : {"normal-keys", "num-keys", "extra-keys"}) {
      const layout::ElementId p = find(WindowKind::keyboard, page);
      // The page in view rests at x1 = 5, and the others lie beyond -900 or 1000, so the range 0
      // to 100 picks the one shown.
      if (store().num(p, slot::x1) < 0 || store().num(p, slot::x1) > 100) continue;
      std::vector<layout::ElementId> stack{p};
      while (!stack.empty()) {
        const layout::ElementId e = stack.back();
        stack.pop_back();
        if (store().get(e, slot::text) == Value(label)) return e;
        if (const auto* kids = store().children(e))
          stack.insert(stack.end(), kids->begin(), kids->end());
      }
    }
    return {};
  }
  // ASSERT_TRUE leaves only this helper when the key is missing; the calling test goes on with its
  // next line.
  void press(const std::string& label) {
    const layout::ElementId e = key(label);
    ASSERT_TRUE(e.valid()) << label;
    windows.handle_event(e, "mouse-press");
  }
  double page_x(const char* page) {
    return store().num(find(WindowKind::keyboard, page), slot::x1);
  }
};

// Shift holds for one letter, so Shift, Q, Q gives "Qq". Pressing it twice cancels it, and the W
// after that stays small.
TEST_F(KeyboardWindow, ShiftTypesOneCapital) {
  press("Q");
  press("Shift");
  EXPECT_EQ(last_perform(WindowKind::keyboard, "keyboard.shiftkey"), slot::on_special);
  press("Q");
  press("Q");
  press("-");
  press("Shift");
  press("Shift");
  press("W");
  EXPECT_EQ(screen.typed, "qQq-w");
  EXPECT_FALSE(windows.keyboard_shift());
  EXPECT_EQ(last_perform(WindowKind::keyboard, "keyboard.shiftkey"), slot::on_unspecial);
}

// With no box focused, the letters collect as "mox" and the Backspace waits. The register window's
// box then takes the letters first and the Backspace last, giving "mo"; applying the keys in order
// would have given "mx".
TEST_F(KeyboardWindow, KeysLandInTheNextFocusedBoxAndTheCloseKeyDropsTheFocus) {
  press("M");
  press("O");
  press("<-");
  press("X");
  windows.orv_show_toggle_keyboard(1);
  windows.orv_show_register();
  step(40);
  EXPECT_EQ(text_of(WindowKind::reg, "register.username"), "mo")
      << "the keys all at once, then the pending Backspace";
  windows.handle_event(find(WindowKind::keyboard, "keyboard.closekey"), "mouse-press");
  EXPECT_FALSE(windows.engine().focused().valid());
  step(40);
  EXPECT_FALSE(windows.open(WindowKind::keyboard));
  click(WindowKind::reg, "register.mail");
  EXPECT_TRUE(windows.open(WindowKind::keyboard)) << "a new focusing opens it again";
}

// The pages lie side by side and slide together: going on moves the earlier page out to the left,
// and going back moves the later one out to the right. Page keys type nothing themselves, so only
// 1 and the backslash remain.
TEST_F(KeyboardWindow, PageKeysBringTheirPagesIntoView) {
  EXPECT_EQ(page_x("normal-keys"), 5);
  EXPECT_GT(page_x("num-keys"), 1000);
  press("123");
  step(40);
  EXPECT_LT(page_x("normal-keys"), -900);
  EXPECT_EQ(page_x("num-keys"), 5);
  press("1");
  press("+=");
  step(40);
  EXPECT_EQ(page_x("extra-keys"), 5);
  press("\\");
  press("123");
  step(40);
  EXPECT_EQ(page_x("num-keys"), 5);
  EXPECT_GT(page_x("extra-keys"), 1000);
  press("ABC");
  step(40);
  EXPECT_EQ(page_x("normal-keys"), 5);
  EXPECT_GT(page_x("num-keys"), 1000);
  EXPECT_EQ(screen.typed, "1\\");
}

// The lookup ignores pages out of view, so each space found here belongs to the page just opened.
TEST_F(KeyboardWindow, EveryPageHasASpaceKey) {
  press("A");
  press(" ");
  press("123");
  step(40);
  press("1");
  press(" ");
  press("+=");
  step(40);
  press("%");
  press(" ");
  EXPECT_EQ(screen.typed, "a 1 % ");
}

}  // namespace
}  // namespace cf::windows::test
