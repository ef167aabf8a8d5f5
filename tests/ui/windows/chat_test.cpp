/*
 * Calls the chat through its orv_ functions and windows.append_chat, draws frames, and then reads
 * what reached the port (sent lines, errors, script calls) and the screen (rectangles, texts,
 * measured strings). Input is set before a frame, as screen.pressed or screen.typed, and is picked
 * up by windows.draw(). Time is port.now, which moves when draw_frame adds to it or a test sets
 * it, so openings and fades can be counted in exact frames.
 */
#include <limits>

#include "windows_fixture.h"

namespace cf::windows::test {
namespace {

class ChatTest : public WindowsTest {
 protected:
  Chat& chat = windows.chat();
  // The lists are emptied before drawing so that they describe this frame alone, while the pressed
  // keys are emptied afterwards so that a key counts for one frame. The integer division makes a
  // frame 16 ms long.
  void draw_frame() {
    screen.texts.clear();
    screen.rects.clear();
    screen.measured.clear();
    windows.draw();
    screen.pressed.clear();
    port.now += 1000 / 60;
  }
};

TEST_F(ChatTest, OwnLineIsSentAndAddedAtOnceUnlessRefused) {
  chat.orv_chat(Value("hi"), Value(255.0));
  ASSERT_EQ(port.chats.size(), 1u);
  EXPECT_EQ(port.chats[0].text, "hi");
  EXPECT_EQ(port.chats[0].colour, 255u);
  ASSERT_EQ(chat.orv_chat_num(), 1);
  EXPECT_EQ(chat.orv_chat_get_sender(0), 77);
  EXPECT_EQ(chat.orv_chat_get_sendername(0), "Quenby");
  EXPECT_EQ(chat.highlight(), 0) << "an own line leaves the highlight alone";

  // An empty text is dropped without an error, while a number in place of the text is reported, so
  // these two calls leave one error.
  chat.orv_chat(Value(""), Value(255.0));
  chat.orv_chat(Value(3.0), Value(255.0));
  EXPECT_EQ(port.chats.size(), 1u);
  ASSERT_EQ(port.errors.size(), 1u);
  EXPECT_EQ(
      port.errors[0],
      "orv_chat: Expected the first argument to be a string, and the second one to be a real");

  // A verify script that returns 0 refuses the line, and so does one that returns a string, which
  // is reported as well. In both cases the line is neither sent nor added.
  port.verify_script = 42;
  port.script_result = 0.0;
  chat.orv_chat(Value("no"), Value(0.0));
  port.script_result = Value("yes");
  chat.orv_chat(Value("no"), Value(0.0));
  EXPECT_EQ(port.chats.size(), 1u);
  EXPECT_EQ(chat.orv_chat_num(), 1);
  EXPECT_EQ(
      port.errors.back(),
      "The script set by orv_script_set_chat_verify returns a string instead of true or false.");
  ASSERT_EQ(port.script_calls.size(), 2u);
  EXPECT_EQ(port.script_calls[0].second[0], Value("no"));
}

// The empty local line is dropped, so two remain: index 0 is the local one and index 1 the
// received one. Neither goes out through the port, and the highlight ends at 1, where an own line
// leaves it at 0.
TEST_F(ChatTest, LocalAndReceivedLinesHighlightAndOutsideIndexesReadEmpty) {
  chat.orv_chat_local(Value("local"), Value(65280.0));
  chat.orv_chat_local(Value(""), Value(65280.0));
  windows.append_chat({5, "from afar", 255, kChatSenderServer, "SERVER"});
  EXPECT_TRUE(port.chats.empty());
  ASSERT_EQ(chat.orv_chat_num(), 2);
  EXPECT_EQ(chat.orv_chat_get_sender(0), kChatSenderLocal);
  EXPECT_EQ(chat.orv_chat_get_sendername(0), "");
  EXPECT_EQ(chat.orv_chat_get_time(1), 5);
  EXPECT_EQ(chat.highlight(), 1);
  // The valid indexes are 0 and 1, so these are the nearest ones outside on either side.
  for (int i : {-1, 2}) {
    EXPECT_EQ(chat.orv_chat_get_text(i), "");
    EXPECT_EQ(chat.orv_chat_get_color(i), 0);
    EXPECT_EQ(chat.orv_chat_get_sender(i), 0);
    EXPECT_EQ(chat.orv_chat_get_time(i), 0);
  }
}

TEST_F(ChatTest, ColoursOfAnyNumberBecomeWholeColoursInRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Converting NaN or an out-of-range double to an integer is undefined in C++, so the value has
  // to be limited first. A line keeps 32 bits and a setting 24: 1e12 becomes 4294967295 in a line
  // but 0xFFFFFF in a setting, and 255.9 just loses its fraction.
  const struct {
    double given;
    std::uint32_t line;
    std::uint32_t setting;
  } cases[] = {{255.9, 255, 255},
               {-5, 0, 0},
               {nan, 0, 0},
               {1e12, 4294967295u, 0xFFFFFF},
               {-std::numeric_limits<double>::infinity(), 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    chat.orv_chat(Value("own"), Value(c.given));
    chat.orv_chat_local(Value("local"), Value(c.given));
    ASSERT_FALSE(port.chats.empty());
    EXPECT_EQ(port.chats.back().colour, c.line);
    // The own line was added before the local one, so it is second to last.
    EXPECT_EQ(chat.orv_chat_get_color(chat.orv_chat_num() - 2), c.line);
    EXPECT_EQ(chat.orv_chat_get_color(chat.orv_chat_num() - 1), c.line);
    chat.orv_chat_colors(Value(c.given), Value(c.given), Value(1.0));
    EXPECT_EQ(chat.settings().text_colour.bgr, c.setting);
    EXPECT_EQ(chat.settings().background.bgr, c.setting);
  }
}

TEST_F(ChatTest, BindingsGiveTheBoxAndRefuseBadArguments) {
  chat.orv_chat_toggle(Value("1"));
  // The corners come in reverse order: (100, 400) and (20, 300) must be sorted into left 20, top
  // 300, right 100 and bottom 400.
  chat.orv_chat_bind_pos(Value(100.0), Value(400.0), Value(20.0), Value(300.0));
  windows.append_chat({0, "x", 0, 3, "a"});
  draw_frame();
  ASSERT_FALSE(screen.rects.empty());
  EXPECT_EQ(screen.rects[0].x1, 20);
  EXPECT_EQ(screen.rects[0].y1, 300);
  EXPECT_EQ(screen.rects[0].x2, 100);
  EXPECT_EQ(screen.rects[0].y2, 400);

  struct Case {
    double position;
    double y1, y2;
  };
  // Position 1 puts the box at the bottom of the 768 high room, from 768 - 200 = 568 to 768;
  // position 0 puts it at the top, from 0 to 200.
  for (const Case c : {Case{1, 568, 768}, Case{0, 0, 200}}) {
    chat.orv_chat_bind_room(Value(c.position), Value(200.0));
    draw_frame();
    EXPECT_EQ(screen.rects[0].y1, c.y1);
    EXPECT_EQ(screen.rects[0].y2, c.y2);
  }

  // Kept to show that refused calls change nothing. Views 8 and -1 are the first ones outside 0-7,
  // and one string among the numbers rejects the whole call, so the background keeps its colour
  // too.
  const int bind = chat.settings().bind;
  chat.orv_chat_bind_view(Value(8.0), Value(1.0), Value(200.0));
  chat.orv_chat_bind_view(Value(-1.0), Value(1.0), Value(200.0));
  chat.orv_chat_bind_pos(Value("a"), Value(1.0), Value(2.0), Value(3.0));
  chat.orv_chat_colors(Value(0.0), Value("white"), Value(1.0));
  EXPECT_EQ(chat.settings().bind, bind);
  EXPECT_EQ(chat.settings().background.bgr, 0xC0C0C0u);
  EXPECT_EQ(
      port.errors,
      (std::vector<std::string>{
          "orv_chat_bind_view: There are only 8 views (0-7), but got view 8 as argument.",
          "orv_chat_bind_view: There are only 8 views (0-7), but got view -1 as argument.",
          "orv_chat_bind_pos: Expected all arguments to be reals, but found one or more strings.",
          "orv_chat_colors: Expected all arguments to be reals, but found one or more strings."}));
}

TEST_F(ChatTest, EnterOpensSendsAndClosesTheInputLine) {
  chat.orv_chat_toggle(Value(1.0));
  chat.orv_chat_bind_pos(Value(0.0), Value(0.0), Value(320.0), Value(120.0));
  screen.pressed = {13};
  draw_frame();
  EXPECT_TRUE(chat.orv_chat_istyping());
  // The frame that took the Enter key is already drawn, so the count starts at 1.
  int frames = 1;
  while (chat.open_factor() < 1) {
    draw_frame();
    ++frames;
  }
  EXPECT_EQ(frames, 12);

  screen.pressed = {17};
  draw_frame();
  EXPECT_TRUE(chat.orv_chat_team_only_get());
  EXPECT_EQ(port.modes, std::vector<bool>{true});
  screen.typed = "hi";
  draw_frame();
  // Only the start is compared, because the cursor bar can follow the typed text.
  bool tagged = false;
  for (const ScreenText& t : screen.texts)
    tagged = tagged || t.text.rfind("Quenby [TEAM]: hi", 0) == 0;
  EXPECT_TRUE(tagged) << "the input line shows the team tag";
  EXPECT_EQ(screen.measured.front(), "Quenby [TEAM]: hi|") << "measured on the text it draws";

  // Enter sends the text, empties the typed buffer and closes the line directly. direct_close()
  // holds until the highlight has faded out. The sent line itself may still show "hi", so the
  // search below is for the text with its cursor.
  screen.pressed = {13};
  draw_frame();
  ASSERT_EQ(port.chats.size(), 1u);
  EXPECT_EQ(port.chats[0].text, "hi");
  EXPECT_EQ(port.chats[0].colour, chat.settings().text_colour.bgr);
  EXPECT_FALSE(chat.orv_chat_istyping());
  EXPECT_TRUE(chat.direct_close());
  EXPECT_EQ(screen.typed, "");
  EXPECT_GT(chat.highlight(), 0.9);
  for (const ScreenText& t : screen.texts)
    EXPECT_EQ(t.text.find("hi|"), std::string::npos) << "the input line vanished at once";
  frames = 1;
  while (chat.highlight() > 0) {
    draw_frame();
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  EXPECT_FALSE(chat.direct_close());

  // Enter on an empty line closes it with nothing sent; the team key does nothing while closed.
  screen.pressed = {13};
  draw_frame();
  // The first Enter has opened the line again, so this one meets an empty text.
  screen.pressed = {13};
  draw_frame();
  screen.pressed = {17};
  draw_frame();
  EXPECT_EQ(port.chats.size(), 1u);
  EXPECT_EQ(port.modes.size(), 1u);
}

// Lines are drawn from the newest upwards, so texts[0] is the last one appended. A local line has
// an empty sender name and so gets no prefix. The invalid UTF-8 bytes and the markup characters
// must come through unchanged.
TEST_F(ChatTest, LinesShowEveryCharacterAsItIsWithTheirSenderPrefix) {
  chat.orv_chat_toggle(Value(1.0));
  chat.orv_chat_bind_pos(Value(0.0), Value(0.0), Value(320.0), Value(200.0));
  chat.orv_chat_local(Value("a#b"), Value(0.0));
  windows.append_chat({0, "<b>@txt_login</b>,[x]", 0, kChatSenderServer, "SERVER"});
  windows.append_chat({0, std::string("bad \xC3\x28 utf8"), 0, 5, "Marlow"});
  draw_frame();
  ASSERT_EQ(screen.texts.size(), 3u);
  EXPECT_EQ(screen.texts[0].text, "Marlow: bad \xC3\x28 utf8");
  EXPECT_EQ(screen.texts[1].text, "SERVER: <b>@txt_login</b>,[x]");
  EXPECT_EQ(screen.texts[2].text, "a\\#b") << "escaped, so drawn on one line";
  // Three lines of height 20 above the bottom edge at 200 put the oldest at 140.
  EXPECT_EQ(screen.texts[2].y, 200 - 60);
}

TEST_F(ChatTest, TheTopLineIsSquashedAndOlderLinesAreNotDrawn) {
  chat.orv_chat_toggle(Value(1.0));
  chat.orv_chat_bind_pos(Value(0.0), Value(0.0), Value(320.0), Value(50.0));
  for (const char* t : {"old", "top", "mid", "new"})
    chat.orv_chat_local(Value(t), Value(0.0));
  draw_frame();
  ASSERT_EQ(screen.texts.size(), 3u) << "lines above the top edge are not drawn";
  EXPECT_EQ(screen.texts[2].text, "top");
  EXPECT_EQ(screen.texts[2].y, 0) << "drawn from the top edge";
  EXPECT_DOUBLE_EQ(screen.texts[2].yscale, 0.5) << "half of it lies outside";
}

TEST_F(ChatTest, ALineOfTheGreatestLengthIsMeasuredOnlyOnWhatCanShow) {
  chat.orv_chat_toggle(Value(1.0));
  chat.orv_chat_bind_pos(Value(0.0), Value(0.0), Value(320.0), Value(120.0));
  windows.append_chat({0, std::string(65535, 'w') + "#", 0, 5, "Marlow"});
  draw_frame();
  ASSERT_EQ(screen.texts.size(), 1u);
  EXPECT_EQ(screen.texts[0].text.rfind("Marlow: www", 0), 0u);
  // Without this check the loop below could pass with nothing to compare.
  ASSERT_FALSE(screen.measured.empty());
  for (const std::string& m : screen.measured)
    EXPECT_LE(m.size(), 4200u);
}

TEST_F(ChatTest, KeysWorkOnlyWhereTheBoxIsDrawn) {
  chat.orv_chat_toggle(Value(1.0));
  chat.orv_chat_bind_view(Value(1.0), Value(1.0), Value(100.0));
  // The box takes the lowest 100 of view 1, so its top is 400 - 100 = 300. Enter is ignored while
  // view 0 is the one being drawn.
  screen.views[1] = Rect{100, 100, 500, 400};
  screen.view_drawn = 0;
  screen.pressed = {13};
  draw_frame();
  EXPECT_FALSE(chat.orv_chat_istyping());
  screen.view_drawn = 1;
  screen.pressed = {13};
  draw_frame();
  EXPECT_TRUE(chat.orv_chat_istyping());
  EXPECT_EQ(screen.rects[0].y1, 300);

  // With drawing switched off, Enter is ignored as well; otherwise it would close the line that
  // was opened above.
  chat.orv_draw_toggle(Value(0.0));
  screen.pressed = {13};
  draw_frame();
  EXPECT_TRUE(chat.orv_chat_istyping());
  EXPECT_TRUE(screen.rects.empty());
}

TEST_F(ChatTest, ALineDrawScriptDrawsInPlaceOfTheBox) {
  chat.orv_chat_toggle(Value(1.0));
  chat.orv_chat_bind_pos(Value(0.0), Value(0.0), Value(320.0), Value(120.0));
  // A draw script is called for the line and no text is drawn. It gets the sender's name and
  // number apart from the text, whose # is already escaped.
  port.draw_script = 43;
  windows.append_chat({0, "a#b", 255, 5, "Marlow"});
  draw_frame();
  EXPECT_TRUE(screen.texts.empty());
  ASSERT_EQ(port.script_calls.size(), 1u);
  const auto& args = port.script_calls[0].second;
  ASSERT_EQ(args.size(), 8u);
  EXPECT_EQ(args[2], Value("Marlow"));
  EXPECT_EQ(args[3], Value(5.0));
  EXPECT_EQ(args[4], Value("a\\#b"));
  EXPECT_EQ(args[5], Value(320.0));
  EXPECT_EQ(args[7], Value(255.0));
}

TEST_F(ChatTest, BubblesStayOffUntilSwitchedOnAndFollowTheirTime) {
  std::vector<ChatBubble> bubbles{{50, 50, "hey", 0}};
  windows.set_bubble_source([&] { return bubbles; });
  port.now = 1000;
  draw_frame();
  EXPECT_TRUE(screen.texts.empty());
  chat.settings().bubbles = true;
  struct Case {
    std::int64_t now;
    double alpha;
  };
  // For a bubble stamped 0, the alpha is half at 250 ms while it appears, full at 4000 and half
  // again at 8500 while it fades. The clock is set for each case because draw_frame moves it on.
  for (const Case c : {Case{250, 0.5}, Case{4000, 1}, Case{8500, 0.5}, Case{9500, 0}}) {
    port.now = c.now;
    draw_frame();
    // A bubble that is over is not drawn at all, rather than drawn with alpha 0.
    if (c.alpha == 0) {
      EXPECT_TRUE(screen.texts.empty());
    } else {
      ASSERT_EQ(screen.texts.size(), 1u);
      EXPECT_NEAR(screen.texts[0].alpha, c.alpha, 1e-9);
    }
  }
}

}  // namespace
}  // namespace cf::windows::test
