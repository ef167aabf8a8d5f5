/*
 * Checks how key, mouse, touch and text events turn into the pressed, held and released state that
 * a frame sees. Most tests feed an Input by hand: begin_frame opens a frame, apply puts in one
 * event at a time, and the queries then read the result. What cannot be shown in the current
 * frame, such as the release of a key pressed in it, waits for a later begin_frame. Two tests run
 * a whole game instead, and the last puts a Joystick on top of an Input.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "test_game.h"

namespace cf::test {
namespace {

InputEvent key(InputEvent::Type type, Key k) {
  InputEvent e;
  e.type = type;
  e.key = k;
  return e;
}
InputEvent text(const std::string& t) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = t;
  return e;
}

TEST(Input, KeyPressedAndReleasedInOneFrameIsSeenPressedAndHeld) {
  Input in;
  in.begin_frame();
  in.apply(key(InputEvent::Type::KeyDown, Key::Space));
  in.apply(key(InputEvent::Type::KeyUp, Key::Space));
  EXPECT_TRUE(in.key_pressed(Key::Space));
  EXPECT_TRUE(in.key_held(Key::Space));
  // The release is held back for one frame: if it took effect at once, code that looks once a
  // frame would miss the short press altogether.
  EXPECT_FALSE(in.key_released(Key::Space));
  in.begin_frame();
  EXPECT_FALSE(in.key_pressed(Key::Space));
  EXPECT_FALSE(in.key_held(Key::Space));
  EXPECT_TRUE(in.key_released(Key::Space));
  in.begin_frame();
  EXPECT_FALSE(in.key_released(Key::Space));

  // The same for a mouse button.
  InputEvent down;
  // The button is left at the event's default, which the checks below read as Left.
  down.type = InputEvent::Type::MouseDown;
  InputEvent up = down;
  up.type = InputEvent::Type::MouseUp;
  in.apply(down);
  in.apply(up);
  EXPECT_TRUE(in.mouse_pressed(MouseButton::Left));
  EXPECT_TRUE(in.mouse_held(MouseButton::Left));
  in.begin_frame();
  EXPECT_TRUE(in.mouse_released(MouseButton::Left));
  EXPECT_FALSE(in.mouse_held(MouseButton::Left));
}

TEST(Input, FastTypingReachesTheLastKeyRecordOnePerFrame) {
  Input in;
  in.begin_frame();
  for (Key k : {Key::A, Key::B, Key::C}) {
    in.apply(key(InputEvent::Type::KeyDown, k));
    in.apply(key(InputEvent::Type::KeyUp, k));
  }
  in.apply(text("ab\xC3\xA9"));  // "abé"
  std::string keys, chars;
  // Each begin_frame moves the records on by one key and one character. The fourth finds nothing
  // waiting and leaves the last ones in place, hence 67 and \xC3\xA9 twice. The typed text does
  // not wait: it holds all three characters from the start.
  for (int f = 0; f < 4; ++f) {
    in.begin_frame();
    keys += std::to_string(static_cast<int>(in.last_key())) + " ";
    chars += in.last_char() + "|";
  }
  EXPECT_EQ(keys, "65 66 67 67 ");
  EXPECT_EQ(chars, "a|b|\xC3\xA9|\xC3\xA9|");
  EXPECT_EQ(in.typed_text(), "ab\xC3\xA9");
}

// A frame that brings several key presses takes the first; the rest wait, in order, so that
// every key reaches the key record and the typed text before the next one is seen pressed.
TEST(Input, AFrameTakesOneKeyPressAndTheRestFollowInOrder) {
  HeadlessBackend keyboard;
  keyboard.script_typing(1, "ab\nc");
  Input in;
  std::vector<std::string> frames;
  for (int f = 1; f <= 5; ++f) {
    in.begin_frame();
    // fold is given the whole poll and does the holding back, unlike apply above, which took three
    // presses in one frame.
    in.fold(keyboard.poll_events());
    frames.push_back(std::to_string(static_cast<int>(in.last_key())) + " " + in.last_char() + " " +
                     in.typed_text() + (in.key_pressed(Key::Enter) ? " enter" : ""));
    // Without this the fifth frame would show 67 and "c" again, since a record stays until it is
    // replaced or cleared.
    in.clear_last_key();  // as the text box that takes the record
  }
  // Enter gives key 13 but no character and adds nothing to the typed text. By the fifth frame
  // nothing is waiting, so the cleared record reads 0 and empty, while the typed text remains.
  EXPECT_EQ(frames,
            (std::vector<std::string>{"65 a a", "66 b ab", "13  ab enter", "67 c abc", "0  abc"}));
}

TEST(Input, LosingFocusReleasesHeldKeys) {
  Input in;
  in.begin_frame();
  in.apply(key(InputEvent::Type::KeyDown, Key::D));
  // Makes the press one frame old, so that its release has nothing to wait for and shows in the
  // frame that loses focus.
  in.begin_frame();
  EXPECT_TRUE(in.key_held(Key::D));
  InputEvent lost;
  lost.type = InputEvent::Type::FocusLost;
  in.apply(lost);
  EXPECT_FALSE(in.key_held(Key::D));
  EXPECT_TRUE(in.key_released(Key::D));
  EXPECT_FALSE(in.any_key_held());
}

TEST(Input, BackspaceRemovesTheLastTypedCharacterAndRepeatsWhileHeld) {
  Input in;
  in.begin_frame();
  // Characters of one, one, two and three bytes: removing a single byte would leave broken UTF-8
  // behind.
  in.apply(text("ab\xC3\xA9\xE2\x82\xAC"));  // "abé€"
  auto press_backspace = [&] {
    in.apply(key(InputEvent::Type::KeyDown, Key::Backspace));
    in.apply(key(InputEvent::Type::KeyUp, Key::Backspace));
  };
  press_backspace();
  EXPECT_EQ(in.typed_text(), "ab\xC3\xA9") << "a whole character";
  EXPECT_TRUE(in.backspace_took_typed());
  in.begin_frame();
  // The flag speaks of the current frame alone, and begin_frame resets it.
  EXPECT_FALSE(in.backspace_took_typed());
  press_backspace();
  in.begin_frame();
  press_backspace();
  in.begin_frame();
  press_backspace();
  EXPECT_EQ(in.typed_text(), "");
  in.begin_frame();
  press_backspace();
  EXPECT_EQ(in.typed_text(), "");
  EXPECT_FALSE(in.backspace_took_typed()) << "nothing was left to take";

  // Held: one at the press, then after half a second one a frame, until the key is up.
  in.begin_frame();
  in.apply(text(std::string(40, 'x')));
  // The press itself takes one at once, 40 to 39, before the first frame of the loop begins.
  in.apply(key(InputEvent::Type::KeyDown, Key::Backspace));
  std::vector<std::size_t> left;
  for (int frame = 1; frame <= 20; ++frame) {
    in.begin_frame();
    left.push_back(in.typed_text().size());
  }
  // Fourteen frames stay at 39; the fifteenth is the first repeat, and the twentieth reaches 33.
  EXPECT_EQ(left, (std::vector<std::size_t>{39, 39, 39, 39, 39, 39, 39, 39, 39, 39,
                                            39, 39, 39, 39, 38, 37, 36, 35, 34, 33}));
  in.apply(key(InputEvent::Type::KeyUp, Key::Backspace));
  in.begin_frame();
  in.begin_frame();
  EXPECT_EQ(in.typed_text().size(), 33u);
}

TEST(Input, TheTypedTextHoldsAtMostItsLimitOfCharacters) {
  Input in;
  in.begin_frame();
  std::string many;
  // Two bytes a character, so a limit that counted bytes would stop at half the length expected
  // below.
  for (std::size_t i = 0; i < Input::kTypedLimit + 10; ++i)
    many += "\xC3\xA9";
  in.apply(text(many));
  EXPECT_EQ(in.typed_text().size(), 2 * Input::kTypedLimit) << "whole characters";
  in.type("z");
  EXPECT_EQ(in.typed_text().size(), 2 * Input::kTypedLimit);
  // Frees room for exactly one character, so of "yz" the y fits and the z is dropped.
  in.apply(key(InputEvent::Type::KeyDown, Key::Backspace));
  in.type("yz");
  // The last three bytes are a two-byte character and the y.
  EXPECT_EQ(in.typed_text().substr(in.typed_text().size() - 3), "\xC3\xA9y");
}

TEST(Input, SimulatedPressReachesTheNextFramesKeyPhases) {
  TestGame game;
  game.start();
  Traced* cube = game.make(kTracer, 0, 0, "cube");
  int frame = 0;
  cube->step = [&frame](Traced& self) {
    // A touch control's step: press and release Space in the same step.
    if (++frame == 1) {
      self.engine().input().simulate_press(Key::Space);
      self.engine().input().simulate_release(Key::Space);
    }
  };
  game.frames(2);
  // The step comes after the key phases of its own frame, so the first frame shows no key entry.
  // The next one reports press and release together, before its step, and without a held entry.
  const Trace expected = {"cube:step",       "cube:draw", "cube:gui",  "cube:pressed32",
                          "cube:released32", "cube:step", "cube:draw", "cube:gui"};
  EXPECT_EQ(game.trace, expected);
}

TEST(Input, PhoneMouseIsAFingerAndRealTouchesCount) {
  TestGame game(EngineConfig{.seed = 1, .phone = true, .debug = false});
  EXPECT_EQ(game.engine->os_type(), OsType::Android);
  InputEvent down;
  down.type = InputEvent::Type::MouseDown;
  down.position = {160, 560};
  InputEvent touch;
  touch.type = InputEvent::Type::TouchDown;
  touch.device = 2;
  touch.position = {1200, 560};
  game.backend.script(1, down);
  game.backend.script(1, touch);
  game.start();
  game.frames(1);
  const Input& in = game.engine->input();
  // The mouse counts as touch 0 on a phone, while the real finger keeps its own device number, 2,
  // so both can be down at once.
  EXPECT_TRUE(in.touch_pressed(0));
  EXPECT_EQ(in.touch_gui(0), (Vec2{160, 560}));
  EXPECT_TRUE(in.touch_held(2));

  TestGame desktop;
  EXPECT_EQ(desktop.engine->os_type(), OsType::Windows);
}

TEST(Joystick, StickFollowsTheFingerThatTookIt) {
  Input in;
  Joystick sticks;
  // Centre and radius of stick 1; a finger 64 to the right is half of 128, which gives the axis
  // 0.5.
  sticks.set(1, {160, 560}, 128);
  in.begin_frame();
  InputEvent t;
  t.type = InputEvent::Type::TouchDown;
  t.device = 1;
  t.position = {160 + 64, 560};
  in.apply(t);
  // The stick learns of the finger only here, from the Input's state, so update has to follow
  // apply in every frame.
  sticks.update(in);
  EXPECT_TRUE(sticks.pressed(1));
  EXPECT_DOUBLE_EQ(sticks.x_axis(1), 0.5);
  EXPECT_DOUBLE_EQ(sticks.direction(1), 0);
  in.begin_frame();
  t.type = InputEvent::Type::TouchMove;
  t.position = {160, 560 - 500};  // beyond the rim: the knob stops at the radius
  in.apply(t);
  sticks.update(in);
  // y grows downwards, so a finger above the centre points to 90.
  EXPECT_DOUBLE_EQ(sticks.direction(1), 90);
  // 500 is cut to the radius of 128, and 128 / 128 is 1.
  EXPECT_DOUBLE_EQ(sticks.amount(1), 1);
  in.begin_frame();
  t.type = InputEvent::Type::TouchUp;
  in.apply(t);
  sticks.update(in);
  EXPECT_TRUE(sticks.released(1));
  EXPECT_FALSE(sticks.held(1));
  // Letting go brings the axis back to 0; the finger's last position no longer counts.
  EXPECT_DOUBLE_EQ(sticks.x_axis(1), 0);
}

}  // namespace
}  // namespace cf::test
