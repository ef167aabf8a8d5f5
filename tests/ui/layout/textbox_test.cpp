/*
 * Drives three text boxes through engine frames and checks their text, caret, focus and events.
 * Box a is plain, b allows spaces and c is a password box. A test first puts a box into a known
 * state with edit, which spends one frame, then sets typed text or a key and runs further frames.
 * Caret positions count from 1 and stand before a character, so a text of n characters has
 * positions 1 to n + 1.
 */
#include <gtest/gtest.h>

#include "test_canvas.h"

namespace cf::layout::test {
namespace {

class TextBox : public ::testing::Test, public EngineFixture {
 protected:
  ElementId root, a, b, c;
  void SetUp() override {
    root = engine.load(
        "<styles>box:{width:200;height:20;}</styles><layout><container>"
        "<textbox name[a] style[box]></textbox><textbox name[b] style[box] "
        "property[allow-spaces=1]></textbox><textbox name[c] style[box] property[password=1]>"
        "</textbox></container></layout>");
    a = named(root, "a");
    b = named(root, "b");
    c = named(root, "c");
    // Outside the room, so that the mouse is over no box until a test moves it.
    input.mouse = {-100, -100};
  }
  // Leaves the event queue empty, so the events a test drains later come from its own frames.
  // Equal s1 and s2 mean a caret without a selection.
  void edit(ElementId box, std::string text, double s1, double s2) {
    engine.store().set(box, slot::text, std::move(text));
    engine.store().set(box, slot::select1, s1);
    engine.store().set(box, slot::select2, s2);
    engine.set_focused(box);
    frame(root);  // the focus takes effect from the next frame
    drain();
  }
  // One frame with a key down for just that frame.
  void tap(KeyState FrameInput::*key) {
    input.*key = {true, true, false};
    frame(root);
    input.*key = {false, false, true};
    frame(root);
    // Without this the release would be reported again in each later frame.
    input.*key = {};
  }
  std::string text(ElementId e) { return engine.store().text(e, slot::text); }
  double s1(ElementId e) { return num(e, slot::select1); }
  double s2(ElementId e) { return num(e, slot::select2); }
};

TEST_F(TextBox, TypedCharactersByKindOfBox) {
  struct Case {
    // The plain box drops both the blank and "#", allow-spaces keeps the blank but not "#", and
    // the password box keeps both. The three characters arrive in one frame and queue a single
    // keypress.
    const char* box;
    const char* kept;
  } cases[] = {{"a", "xab"}, {"b", "x ab"}, {"c", "x a#b"}};
  for (const auto& k : cases) {
    ElementId box = named(root, k.box);
    edit(box, "x", 2, 2);
    typed = " a#b";
    frame(root);
    EXPECT_EQ(text(box), k.kept) << k.box;
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(drain(), std::vector<std::string>{std::string("keypress@") + k.box});
  }
}

TEST_F(TextBox, APlainBoxLosesItsSpacesAtTheNextCharacter) {
  // The store accepts the blanks as they are. They go once a character is typed, because the
  // filter then covers the whole text and not just the new part.
  edit(a, "a b c", 6, 6);
  typed = "d";
  frame(root);
  EXPECT_EQ(text(a), "abcd");
}

TEST_F(TextBox, TypingIntoAFullBoxDropsCharactersFromTheEnd) {
  engine.store().set(a, slot::length_limit, 5.0);
  // Inserting XY before the c gives "abXYcde", which is cut to the limit of 5. The caret moves on
  // by the two typed characters, from 3 to 5.
  edit(a, "abcde", 3, 3);
  typed = "XY";
  frame(root);
  EXPECT_EQ(text(a), "abXYc");
  EXPECT_EQ(s1(a), 5);
}

TEST_F(TextBox, BackspaceDeleteAndSelections) {
  // A selection runs from one position up to, but without, the character at the other: 2 to 4 in
  // "abcdef" covers b and c, and 4 to 2 means the same. With only a caret at 4, backspace takes c
  // and steps back to 3, while delete takes d and stays.
  struct Case {
    double s1, s2;
    KeyState FrameInput::*key;
    const char* typed;
    const char* text;
    double caret;
  } cases[] = {
      {4, 4, &FrameInput::backspace, "", "abdef", 3}, {4, 4, &FrameInput::del, "", "abcef", 4},
      {2, 4, &FrameInput::backspace, "", "adef", 2},  {2, 4, &FrameInput::del, "", "adef", 2},
      {4, 2, &FrameInput::del, "", "adef", 2},        {2, 4, nullptr, "X", "aXdef", 3},
  };
  for (const auto& k : cases) {
    edit(a, "abcdef", k.s1, k.s2);
    typed = k.typed;
    if (k.key)
      tap(k.key);
    else
      frame(root);
    EXPECT_EQ(text(a), k.text) << k.s1 << " " << k.s2;
    EXPECT_EQ(s1(a), k.caret);
    EXPECT_EQ(s2(a), k.caret);
  }
}

TEST_F(TextBox, RemovingBeyondTheEndsChangesNothingAndQueuesNothing) {
  edit(a, "abc", 1, 1);
  engine.store().set(a, slot::content_changed, 0.0);
  tap(&FrameInput::backspace);
  // The key marks the content as changed although there was no character to remove.
  EXPECT_EQ(num(a, slot::content_changed), 1);
  edit(a, "abc", 4, 4);
  tap(&FrameInput::del);
  EXPECT_EQ(text(a), "abc");
  EXPECT_TRUE(drain().empty());
}

TEST_F(TextBox, ArrowsMoveTheCaretAndWithShiftWidenTheSelection) {
  // An arrow moves on from the nearer end of the selection: left goes one before 3, right one
  // after 4, and the selection is gone.
  edit(a, "abcdef", 3, 4);
  tap(&FrameInput::left);
  EXPECT_EQ(s1(a), 2);
  EXPECT_EQ(s2(a), 2);
  edit(a, "abcdef", 3, 4);
  tap(&FrameInput::right);
  EXPECT_EQ(s1(a), 5);
  edit(a, "abcdef", 3, 4);
  // tap clears just its own key, so shift stays down for both arrows. Each arrow pushes its own
  // end outwards, 3 to 2 and then 4 to 5.
  input.shift = {true, false, false};
  tap(&FrameInput::left);
  tap(&FrameInput::right);
  EXPECT_EQ(s1(a), 2);
  EXPECT_EQ(s2(a), 5);
  EXPECT_TRUE(drain().empty());
}

TEST_F(TextBox, AHeldKeyRepeatsAfterItsDelay) {
  // Forty characters are more than the repeats can remove in 30 frames, so each action shows as a
  // shorter text.
  edit(a, std::string(40, 'x'), 41, 41);
  input.backspace = {true, true, false};
  std::vector<int> acted;
  for (int f = 1; f <= 30; ++f) {
    const std::size_t before = text(a).size();
    frame(root);
    // The press lasts one frame while the key stays held, so every removal after the first comes
    // from the repeat.
    input.backspace.pressed = false;
    if (text(a).size() < before) acted.push_back(f);
  }
  EXPECT_EQ(acted, (std::vector<int>{1, 24, 27, 30}));
}

TEST_F(TextBox, PositionsCountCharacters) {
  // The ö takes two bytes in UTF-8, so a caret that counted bytes would stand inside it at 3 and
  // the insertion would break the character.
  edit(b, "aöb", 3, 3);
  typed = "é";
  frame(root);
  EXPECT_EQ(text(b), "aöéb");
  EXPECT_EQ(s1(b), 4);
  tap(&FrameInput::backspace);
  tap(&FrameInput::backspace);
  EXPECT_EQ(text(b), "ab");
  EXPECT_EQ(s1(b), 2);
}

TEST_F(TextBox, EnterMovesOneBoxAlongTheChainAndSubmitsAtItsEnd) {
  edit(a, "", 1, 1);
  tap(&FrameInput::enter);
  EXPECT_EQ(engine.focused(), b);
  tap(&FrameInput::enter);
  EXPECT_EQ(engine.focused(), c);
  typed = "x";
  // A single frame instead of tap, with a character typed in it as well, to fix the order of the
  // two events: the submit is queued before the keypress.
  input.enter = {true, true, false};
  frame(root);
  EXPECT_EQ(drain(), (std::vector<std::string>{"submit@c", "keypress@c"}));
  EXPECT_EQ(engine.focused(), c);
}

TEST_F(TextBox, TabInTheLastBoxSubmitsAndWrapsToTheFirst) {
  edit(c, "", 1, 1);
  tap(&FrameInput::tab);
  EXPECT_EQ(drain(), std::vector<std::string>{"submit@c"});
  // Unlike enter, which leaves the focus in the last box, tab goes round.
  EXPECT_EQ(engine.focused(), a);
}

TEST_F(TextBox, EnterPassesOverHiddenBoxes) {
  engine.store().set(b, slot::alpha, 0.0);
  edit(a, "", 1, 1);
  tap(&FrameInput::enter);
  EXPECT_EQ(engine.focused(), c);
  // With b and c both hidden, a is the end of the chain, so enter submits there.
  engine.store().set(c, slot::alpha, 0.0);
  edit(a, "", 1, 1);
  tap(&FrameInput::enter);
  EXPECT_EQ(drain(), std::vector<std::string>{"submit@a"});
}

TEST_F(TextBox, APressFocusesAndTheNextPressPlacesTheCaret) {
  std::vector<ElementId> told;
  engine.set_focus_listener([&](ElementId e) { told.push_back(e); });
  edit(a, "abcdef", 1, 1);
  input.mouse = {100, num(b, slot::y1) + 10};
  engine.store().set(b, slot::text, "abcdef");
  input.left_button = {true, true, false};
  frame(root);
  EXPECT_EQ(engine.focused(), b);
  // The listener hears of the focus gained by the press, but not of the one that edit set on a.
  EXPECT_EQ(told, std::vector<ElementId>{b});
  EXPECT_EQ(s1(b), 1);
  input.left_button = {false, false, true};
  frame(root);
  input.left_button = {true, true, false};
  frame(root);
  // The text is 60 wide and centred at 100, so x 100 lies after its third character.
  EXPECT_EQ(s1(b), 4);
  EXPECT_EQ(s2(b), 4);
}

TEST_F(TextBox, AFocusedBoxAboveTheTopShiftsTheWindowsWhileTheKeyboardIsOpen) {
  edit(a, "", 1, 1);
  engine.set_keyboard_open(true);
  // Positioned and stepped by hand, because frame would lay the root out at the top of the room
  // again.
  engine.position(root, Rect{0, -10, 1280, 710});  // a spans -10 to 10
  engine.begin_frame(input);
  engine.step(root, input.mouse);
  // One step covers a tenth of the way from 0 to the box's top less 40, which is -50.
  EXPECT_DOUBLE_EQ(engine.zoom_focus_pos(), (-10 - 40) * 0.1);
  engine.position(root, Rect{0, -30, 1280, 690});  // now wholly above the room: culled
  typed = "x";
  engine.begin_frame(input);
  engine.step(root, input.mouse);
  // A culled box is not stepped, so the shift stays where it was and the typed text is left
  // unread.
  EXPECT_DOUBLE_EQ(engine.zoom_focus_pos(), -5);
  EXPECT_EQ(typed, "x");
}

TEST_F(TextBox, TextTypedWithoutFocusWaitsForTheNextBox) {
  typed = "hi";
  frame(root);
  EXPECT_EQ(typed, "hi");
  engine.textbox_select_all(a);  // between frames: the box edits in the next one
  frame(root);
  EXPECT_EQ(text(a), "hi");
  // Stands for one key press: the next frame removes one character and clears the pending mark.
  engine.simulate_backspace();
  frame(root);
  EXPECT_EQ(text(a), "h");
  EXPECT_FALSE(engine.backspace_pending());
}

}  // namespace
}  // namespace cf::layout::test
