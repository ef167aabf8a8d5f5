// The front end's text boxes: keys one per step, the filters, the limit, the escaped "#", the
// password mask and the focus.
#include <gtest/gtest.h>

#include "game/frontend/text_box.h"

namespace cf::front {
namespace {

// Box 1 is created and focused before each test; the tests then drive it through whole key
// presses.
struct Typing : ::testing::Test {
  TextBoxes boxes;
  Input input;
  void SetUp() override {
    boxes.create(1, 100, 100, InputType::Any, "Nick");
    boxes[1].selected = true;
  }
  // Plays one press as the game would see it: key down, the text it produces if there is any, one
  // step of the box, key up. An empty c stands for a key that types nothing, such as Backspace.
  void key(Key k, std::string c, int id = 1) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = k;
    input.apply(down);
    if (!c.empty()) {
      InputEvent t;
      t.type = InputEvent::Type::Text;
      t.text = std::move(c);
      input.apply(t);
    }
    input.begin_frame();  // typed keys reach the record at the frame's start
    boxes.step(id, input);
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    input.apply(up);
  }
  // Handles lower-case letters, digits, space and "#" only. A letter's key code is that of its
  // capital, so 'a' is sent as the key 'A' with the text "a".
  void type(const std::string& s, int id = 1) {
    for (char ch : s) {
      if (ch == ' ')
        key(Key::Space, " ", id);
      else if (ch == '#')
        key(Key::Num3, "#", id);
      else if (ch >= '0' && ch <= '9')
        key(static_cast<Key>(ch), std::string(1, ch), id);
      else
        key(static_cast<Key>(ch - 'a' + 'A'), std::string(1, ch), id);
    }
  }
};

TEST_F(Typing, HashIsStoredEscapedAndBackspaceRemovesThePair) {
  type("a#");
  EXPECT_EQ(boxes.get(1, false), "a\\#");
  EXPECT_EQ(unescape(boxes.get(1, false)), "a#");
  // One Backspace takes the backslash and the "#" together; otherwise a lone backslash would stay
  // behind in the stored text.
  key(Key::Backspace, "");
  EXPECT_EQ(boxes.get(1, false), "a");
}

TEST_F(Typing, TheLimitLetsOnlyBackspaceActAndAHashMayPassItByOne) {
  boxes[1].max_chars = 3;
  // At two characters the box is still under its limit of 3, so the "#" is let in and its pair
  // brings the stored length to 4.
  type("ab#");
  EXPECT_EQ(boxes.get(1, false), "ab\\#");  // one over: the pair counts as two
  type("c ");
  EXPECT_EQ(boxes.get(1, false), "ab\\#");
  key(Key::Backspace, "");
  EXPECT_EQ(boxes.get(1, false), "ab");
}

TEST_F(Typing, SpacesDoNotFollowSpacesAndFiltersKeepTheirKind) {
  // The second of the two spaces is dropped, while a single space between words stays.
  type("zap  zip");
  EXPECT_EQ(boxes.get(1, false), "zap zip");
  boxes.create(10, 0, 0, InputType::Digits, "price1");
  boxes[10].selected = true;
  // The digits filter drops the letter but lets the space through, so "1a2 3" becomes "12 3".
  type("1a2 3", 10);
  EXPECT_EQ(boxes.get(10, false), "12 3");
}

TEST_F(Typing, WithoutFocusTheKeyStaysForTheNextBoxThatHasIt) {
  boxes[1].selected = false;
  key(Key::A, "a");
  EXPECT_EQ(boxes.get(1, false), "");
  // A box without focus must not use up the key, or the focused box stepped after it would never
  // see it.
  EXPECT_EQ(input.last_key(), Key::A);
  boxes[1].selected = true;
  // No new key is sent here: the waiting one is typed now, and taking it clears the record.
  boxes.step(1, input);
  EXPECT_EQ(boxes.get(1, false), "a");
  EXPECT_EQ(input.last_key(), Key::None);
}

TEST_F(Typing, EnterTypesNothingWhileDisallowedAndResetTakesTheFocus) {
  type("ok");
  // Enter arrives with the text "\r", which must not end up in the box.
  key(Key::Enter, "\r");
  // Passing true returns the text and then empties the box and drops its focus, so the order of
  // these checks matters.
  EXPECT_EQ(boxes.get(1, true), "ok");
  EXPECT_EQ(boxes.get(1, false), "");
  EXPECT_FALSE(boxes[1].selected);
}

}  // namespace
}  // namespace cf::front
