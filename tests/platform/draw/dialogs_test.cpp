/*
 * Checks how questions, messages and text or number prompts are answered, through Dialogs on top
 * of a scripted backend. A dialog first asks ScriptBackend for a ready answer; if there is none,
 * it runs in the window and reads one batch of input events for each frame, until an event settles
 * it. A headless backend without an answer has the dialog cancelled instead. Tests fill the two
 * queues before they call a dialog, since the call returns only once the dialog is over, and then
 * look at the result, the history and the number of frames presented.
 */
#include <deque>

#include "draw_fixture.h"
#include "platform/backend.h"
#include "platform/dialog_box.h"
#include "platform/dialogs.h"
#include "platform/input.h"

namespace cf::test {
namespace {

// Loading reports success and nothing is ever playing, so code that uses sound runs on without a
// device.
class NoSound final : public AudioDevice {
 public:
  bool load(SoundId, const std::filesystem::path&) override { return true; }
  std::int64_t play(SoundId, bool, double, double) override { return -1; }
  void stop(std::int64_t) override {}
  void set_voice(std::int64_t, double, double) override {}
  bool playing(std::int64_t) const override { return false; }
  void set_master_gain(double) override {}
};

// Time stands still, so a dialog's outcome depends on the scripted events alone.
class StillClock final : public Clock {
 public:
  std::int64_t millis() const override { return 0; }
  std::int64_t micros() const override { return 0; }
};

// Answers dialogs from `answers` while it holds any; otherwise the dialog runs in the "window"
// and `frames` gives the input of each frame it waits for.
class ScriptBackend final : public Backend {
 public:
  explicit ScriptBackend(RenderDevice& device) : device_(device) {}
  RenderDevice& render() override { return device_; }
  AudioDevice& audio() override { return sound_; }
  Clock& clock() override { return clock_; }
  std::vector<InputEvent> poll_events() override {
    // Without this a dialog that the script fails to finish would wait for input forever and hang
    // the test run.
    if (frames.empty()) {  // the script ran out: the player closes the window
      InputEvent quit;
      quit.type = InputEvent::Type::Quit;
      return {quit};
    }
    auto e = frames.front();
    frames.pop_front();
    return e;
  }
  // Returns at once and just counts, so a test can tell that no dialog waited for a frame.
  void wait_next_frame() override { ++waits; }
  void set_fullscreen(bool) override {}
  bool fullscreen() const override { return false; }
  std::optional<DialogResult> scripted_dialog(const DialogRequest&) override {
    // No value means "not scripted" and sends the dialog to the window; it is not the same as a
    // cancelled answer, which is a result whose ok is false.
    if (answers.empty()) return std::nullopt;
    DialogResult r = answers.front();
    answers.pop_front();
    return r;
  }
  bool launch_browser(std::string_view) override { return false; }
  bool headless() const override { return is_headless; }

  // Both queues are used up from the front, one entry for each dialog or frame.
  std::deque<DialogResult> answers;
  std::deque<std::vector<InputEvent>> frames;
  int waits = 0;
  bool is_headless = false;

 private:
  // Not owned. In DialogsTest it is the base fixture's device, which is built before the backend
  // and destroyed after it.
  RenderDevice& device_;
  NoSound sound_;
  StillClock clock_;
};

InputEvent key(Key k) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = k;
  return e;
}
// One event may carry several characters, as a system can deliver them together.
InputEvent typed(std::string text) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = std::move(text);
  return e;
}
InputEvent mouse(InputEvent::Type type, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.position = at;
  return e;
}

class DialogsTest : public DrawTest {
 protected:
  // The order matters: dialogs is built from references to the two members above it, so they must
  // come first.
  ScriptBackend backend{device};
  Input input;
  Dialogs dialogs{backend, *draw, input};
};

TEST_F(DialogsTest, ScriptedAnswersComeBackAndAreKept) {
  backend.answers = {
      {-1, true, "", 0}, {-1, true, "Ann", 0}, {-1, false, "", 0}, {-1, true, "", 7}};
  // The answers are used in order, one a call: true from ok, then "Ann", then no value because ok
  // is false, then the number 7.
  EXPECT_TRUE(dialogs.question("Sure?"));
  EXPECT_EQ(dialogs.get_text("Name", "x"), "Ann");
  EXPECT_EQ(dialogs.get_text("Name", "x"), std::nullopt);
  EXPECT_EQ(dialogs.get_number("Count", 1), 7);
  ASSERT_EQ(dialogs.history().size(), 4u);
  EXPECT_EQ(dialogs.history()[1].kind, DialogKind::Text);
  EXPECT_EQ(dialogs.history()[1].default_text, "x");
  EXPECT_EQ(backend.waits, 0);  // nothing was shown
}

TEST_F(DialogsTest, AFatalErrorThrowsOnceClosedAndGoesToStandardError) {
  backend.answers = {{}, {}};
  // Capturing starts before the first error and ends after the throw, so it holds the output of
  // both.
  testing::internal::CaptureStderr();
  dialogs.error("disk on fire", false);
  EXPECT_THROW(
      {
        try {
          dialogs.error("service gone", true);
        } catch (const FatalGameError& e) {
          EXPECT_STREQ(e.what(), "service gone");
          // Thrown on after its text is checked, so that the surrounding EXPECT_THROW still sees
          // it.
          throw;
        }
      },
      FatalGameError);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("disk on fire"), std::string::npos);
  EXPECT_NE(err.find("service gone"), std::string::npos);
  ASSERT_EQ(dialogs.history().size(), 2u);
  // The fatal error is in the history too, so it is recorded before the exception leaves the call.
  EXPECT_EQ(dialogs.history()[1].kind, DialogKind::FatalError);
}

TEST_F(DialogsTest, InTheWindowTypingBackspaceAndEnterAnswer) {
  // The field goes from "3" to empty, to "4", to "42" (of "x2" just the 2 is accepted, character
  // by character), back to "4", and then to "47".
  backend.frames = {{key(Key::Backspace)},
                    {typed("4"), typed("x2")},
                    {key(Key::Backspace)},
                    {typed("7"), key(Key::Enter)}};
  draw->set_colour(colours::red);
  EXPECT_EQ(dialogs.get_number("How many?", 3), 47);  // "3" erased, "x" refused
  EXPECT_GE(device.presents, 4);
  EXPECT_EQ(draw->colour(), colours::red);  // the game's drawing state is back
}

TEST_F(DialogsTest, ANumberWithoutADefaultStartsEmptyAndAnEmptyAnswerIsZero) {
  // Had the field started with a 0 or an earlier value, typing 5 would still give 5, but the
  // second dialog shows that Enter on nothing at all counts as 0 and not as a cancel.
  backend.frames = {{typed("5"), key(Key::Enter)}, {key(Key::Enter)}};
  EXPECT_EQ(dialogs.get_number("Days", std::nullopt), 5);
  EXPECT_EQ(dialogs.get_number("Days", std::nullopt), 0);
  EXPECT_FALSE(dialogs.history()[0].default_number.has_value());
}

// Drawn text breaks its line at a hash, but the answer must come back as typed. Escape gives no
// value, neither the typed "zzz" nor the default.
TEST_F(DialogsTest, TextKeepsHashAndEscapeCancels) {
  backend.frames = {{typed("a#b"), key(Key::Enter)}, {typed("zzz"), key(Key::Escape)}};
  EXPECT_EQ(dialogs.get_text("Say", ""), "a#b");
  EXPECT_EQ(dialogs.get_text("Say", "keep"), std::nullopt);
}

TEST_F(DialogsTest, TabMovesBetweenButtonsAndTheMouseClicksThem) {
  // The focus starts on the first button, so one Tab brings it to No and Enter chooses that.
  backend.frames = {{key(Key::Tab), key(Key::Enter)}};
  EXPECT_FALSE(dialogs.question("Tab to No?"));
  DialogBox box({DialogKind::Question, "Click", "", 0});
  box.draw(*draw);
  Rect yes = box.button_rect(0), no = box.button_rect(1);
  Vec2 in_yes{(yes.x1 + yes.x2) / 2, (yes.y1 + yes.y2) / 2};
  Vec2 in_no{(no.x1 + no.x2) / 2, (no.y1 + no.y2) / 2};
  // A press on one button and a release on another chooses nothing.
  EXPECT_FALSE(box.handle(mouse(InputEvent::Type::MouseDown, in_yes)));
  // The release also forgets the press, so the next click needs a press of its own.
  EXPECT_FALSE(box.handle(mouse(InputEvent::Type::MouseUp, in_no)));
  EXPECT_FALSE(box.handle(mouse(InputEvent::Type::MouseDown, in_yes)));
  auto r = box.handle(mouse(InputEvent::Type::MouseUp, in_yes));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->ok);
}

TEST_F(DialogsTest, ClosingTheWindowEndsTheDialogAndIsReported) {
  InputEvent quit;
  quit.type = InputEvent::Type::Quit;
  backend.frames = {{quit}};
  EXPECT_FALSE(dialogs.question("Still there?"));
  // The request outlives the dialog, so the caller can end the game, and later dialogs do not open
  // again.
  EXPECT_TRUE(dialogs.quit_requested());
  dialogs.message("no one sees this");  // answered at once
}

TEST_F(DialogsTest, WithoutAWindowAnUnansweredDialogIsCancelled) {
  backend.is_headless = true;
  EXPECT_FALSE(dialogs.question("Anyone?"));
  EXPECT_EQ(dialogs.get_text("Name", "x"), std::nullopt);
  // Cancelled without drawing a single frame.
  EXPECT_EQ(device.presents, 0);
}

TEST_F(DialogsTest, AsynchronousTextArrivesWithItsNumber) {
  backend.answers = {{-1, true, "typed", 0}};
  int id = dialogs.get_text_async("Name", "");
  auto done = dialogs.take_async_results();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].id, id);
  EXPECT_EQ(done[0].text, "typed");
  // Taking the results hands them over and empties the list, so an answer is delivered once.
  EXPECT_TRUE(dialogs.take_async_results().empty());
}

}  // namespace
}  // namespace cf::test
