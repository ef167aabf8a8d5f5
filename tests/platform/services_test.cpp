/*
 * Checks the engine's platform services against the headless backend, which records addresses,
 * sounds and dialogs for the tests to read. Simple tests build a System or a Random by themselves;
 * the others take a TestGame, put input or dialog answers into its backend, and read back the
 * backend's records or the game's trace. Where frames are run, the order is start(), then make(),
 * then frames(), because the instances write the trace as the frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_backend.h"
#include "platform/random.h"
#include "platform/system.h"
#include "test_game.h"

namespace cf::test {
namespace {

TEST(System, OnlyWebAddressesAreOpened) {
  HeadlessBackend backend;
  System system(backend, false);
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme matches in either case, but something must follow it, and a space or a quote
  // refuses the whole address.
  const Case cases[] = {
      {"https://example.org/cubes", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"ftp://example.org", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(system.open_url(c.url), c.opened) << c.url;
  // Refused addresses must not get as far as the backend, and an opened one arrives as it was
  // written, capitals included.
  EXPECT_EQ(backend.opened_urls(),
            (std::vector<std::string>{"https://example.org/cubes", "HTTP://example.org"}));
}

// The player learns of every web address that no browser opened, and of nothing else.
TEST(System, AnAddressThatNoBrowserOpensIsReported) {
  HeadlessBackend backend;
  backend.refuse_browser = true;
  System system(backend, false);
  std::vector<std::string> told;
  system.set_unopened_reporter([&](const std::string& url) { told.push_back(url); });
  EXPECT_FALSE(system.open_url("https://example.org/register/"));
  EXPECT_FALSE(system.open_url("file:///etc/passwd"));
  backend.refuse_browser = false;
  EXPECT_TRUE(system.open_url("https://example.org/news/"));
  system.collect_unopened();
  EXPECT_EQ(told, std::vector<std::string>{"https://example.org/register/"});
}

TEST(Log, DebugLinesReachStandardErrorOnlyWithDebugAndErrorsAlways) {
  for (bool debug : {false, true}) {
    // Debug is part of the engine's configuration, so each setting needs a game of its own. It is
    // built before the capture starts, which keeps its own output out of the text.
    TestGame game(EngineConfig{.seed = 1, .phone = false, .debug = debug});
    ::testing::internal::CaptureStderr();
    game.engine->log().debug("socket opened");
    game.engine->log().error("map unreadable");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("socket opened") != std::string::npos, debug);
    EXPECT_NE(err.find("map unreadable"), std::string::npos);
    EXPECT_EQ(game.engine->log().lines().size(), 2u);  // kept either way
  }
}

TEST(Audio, EmittersFallOffAndPanFromTheListener) {
  TestGame game;
  SoundDef shot{SoundId(0), "shot"};
  game.assets.add(shot);
  Audio& audio = game.engine->audio();
  audio.listener_position(1000, 500, 0);
  EmitterId e = audio.emitter_create();
  // The gain falls with the distance between these two: at 350 it is (600 - 350) / (600 - 100) =
  // 0.5.
  audio.emitter_falloff(e, 100, 600);
  audio.emitter_position(e, 1350, 500);  // 350 to the right: halfway through the falloff
  SoundHandle h = audio.play_on(e, SoundId(0), 5, false);
  ASSERT_TRUE(h.valid());
  ASSERT_EQ(audio.recorded().size(), 1u);
  EXPECT_DOUBLE_EQ(audio.recorded()[0].gain, 0.5);
  EXPECT_GT(audio.recorded()[0].pan, 0);
  // The distance is now 1000 - 300 = 700, past 600, so the gain is 0 and the pan is at its left
  // end.
  audio.emitter_position(e, 300, 500);  // beyond the falloff on the left
  audio.update();
  const auto* voice = game.backend.recording_audio().voice(h.value);
  ASSERT_NE(voice, nullptr);
  EXPECT_DOUBLE_EQ(voice->gain, 0);
  EXPECT_DOUBLE_EQ(voice->pan, -1);
  audio.set_master_gain(0.25);
  EXPECT_DOUBLE_EQ(game.backend.recording_audio().master_gain(), 0.25);
}

TEST(Audio, BusyChannelsGiveWayToHigherPriority) {
  TestGame game;
  game.assets.add(SoundDef{SoundId(0), "music"});
  game.assets.add(SoundDef{SoundId(1), "shot"});
  game.backend.recording_audio().set_channels(1);
  Audio& audio = game.engine->audio();
  ASSERT_TRUE(audio.play(SoundId(0), 10, true).valid());
  EXPECT_FALSE(audio.play(SoundId(1), 5, false).valid());  // less important: not heard
  EXPECT_TRUE(audio.is_playing(SoundId(0)));
  // 20 beats the 10 that holds the only channel, so the music is stopped to make room.
  EXPECT_TRUE(audio.play(SoundId(1), 20, false).valid());
  EXPECT_FALSE(audio.is_playing(SoundId(0)));
  // The refused start counts too: three calls to play, two of them heard.
  EXPECT_EQ(audio.recorded().size(), 3u);  // every start is recorded
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42);
  for (int i = 0; i < 200; ++i) {
    std::int64_t n = a.integer_range(-3, 3);
    EXPECT_EQ(n, b.integer_range(-3, 3));
    EXPECT_GE(n, -3);
    EXPECT_LE(n, 3);
    double r = a.range(150, 180);
    EXPECT_EQ(r, b.range(150, 180));
    EXPECT_GE(r, 150);
    EXPECT_LT(r, 180);
  }
}

// A small game driven by a seed and an input script: two runs give the same trace and positions.
std::string run_scripted(std::uint64_t seed) {
  TestGame game(EngineConfig{.seed = seed, .phone = false, .debug = false});
  game.start();
  // Blocks 48 wide at 0, 48 and so on up to 912 form an unbroken floor from -24 to 936, with its
  // top at 600 - 24 = 576.
  for (int i = 0; i < 20; ++i)
    game.make(kFloor, 48.0 * i, 600, "f");
  Traced* cube = game.make(kCube, 100, 100, "cube");
  cube->gravity = 1;
  cube->step = [](Traced& self) {
    Engine& e = self.engine();
    // The number is drawn only while D is held, so the input script also shifts the draws that
    // follow.
    if (e.input().key_held(Key::D)) self.x += 4 + e.random().integer(4);
    if (e.random().real(1) < 0.1) e.particle_burst(self.x, self.y, 0, colours::red);
  };
  cube->contact = [](Traced& self, Instance& floor) {
    self.motion.set_vspeed(-self.engine().random().range(5, 15));
    // Both blocks have their origin at the centre, so 48 is 24 + 24: the cube is left resting on
    // the floor, not inside it.
    self.y = floor.y - 48;
  };
  InputEvent d;
  d.type = InputEvent::Type::KeyDown;
  d.key = Key::D;
  game.backend.script(10, d);
  d.type = InputEvent::Type::KeyUp;
  game.backend.script(80, d);
  game.frames(150);
  std::string out = std::to_string(cube->x) + "," + std::to_string(cube->y) + ";" +
                    std::to_string(game.backend.virtual_clock().millis()) + ";";
  for (const auto& e : game.trace)
    if (e.rfind("cube:contact", 0) == 0 || e.rfind("cube:pressed", 0) == 0) out += e + ";";
  return out;
}

TEST(Headless, SeededScriptedRunIsTheSameEveryTime) {
  std::string first = run_scripted(7);
  EXPECT_EQ(first, run_scripted(7));
  // Without this, a run that ignored its seed would pass too.
  EXPECT_NE(first, run_scripted(8));
  EXPECT_NE(first.find(";5000;"), std::string::npos);  // 150 frames of exactly 1/30 s
}

TEST(Headless, AsynchronousAnswersReachEveryInstanceInTheNextFrame) {
  TestGame game;
  game.start();
  Traced* a = game.make(kTracer, 0, 0, "a");
  a->step = [](Traced& self) {
    // Asks in one frame only, so that the answers can be counted; the second frame below delivers
    // them.
    if (self.engine().frame() != 1) return;
    self.engine().ads().interstitial_load("unit");
    self.engine().dialogs().get_text_async("Name", "cube");
  };
  game.frames(2);
  auto& t = game.trace;
  // An event that is missing gives the trace's length, which would pass as the larger side of a
  // comparison; the count below proves that the ad event is there.
  auto at = [&](const std::string& e) { return std::find(t.begin(), t.end(), e) - t.begin(); };
  EXPECT_LT(at("a:step"), at("a:dialog1:cube"));
  EXPECT_LT(at("a:dialog1:cube"), at("a:ad:not loaded"));
  EXPECT_EQ(std::count(t.begin(), t.end(), "a:ad:not loaded"), 1);
  EXPECT_FALSE(game.engine->ads().interstitial_ready());
}

TEST(Headless, NetworkEventsReachOnlyTheSocketsOwner) {
  TestGame game;
  game.start();
  Traced* owner = game.make(kTracer, 0, 0, "owner");
  game.make(kTracer, 0, 0, "other");
  // Nothing listens on port 1 of this machine: the connection fails at once.
  SocketId s = game.engine->net().connect("127.0.0.1", 1, 2000);
  game.engine->set_socket_owner(s, owner->handle());
  const std::string failed =
      "network" + std::to_string(static_cast<int>(NetworkEvent::Type::ConnectFailed));
  // The failure comes from a real connection, so the number of frames until it arrives is not
  // fixed; the loop stops at the first one and gives up after 20000.
  for (int i = 0;
       i < 20000 && std::count(game.trace.begin(), game.trace.end(), "owner:" + failed) == 0; ++i)
    game.frames(1);
  EXPECT_EQ(std::count(game.trace.begin(), game.trace.end(), "owner:" + failed), 1);
  EXPECT_EQ(std::count(game.trace.begin(), game.trace.end(), "other:" + failed), 0);
}

TEST(Headless, DialogsAreRecordedAndAnsweredFromTheScript) {
  TestGame game;
  Dialogs& d = game.engine->dialogs();
  EXPECT_FALSE(d.question("Quit?"));  // the default answer
  DialogResult yes;
  yes.ok = true;
  game.backend.script_dialog(yes);
  EXPECT_TRUE(d.question("Really?"));
  // The scripted answer is used up by now, so the default text comes back.
  EXPECT_EQ(d.get_text("Name", "cube"), std::optional<std::string>("cube"));
  ASSERT_EQ(game.backend.dialogs().size(), 3u);
  EXPECT_EQ(game.backend.dialogs()[1].text, "Really?");
}

}  // namespace
}  // namespace cf::test
