// The real SDL backend in an offscreen window (SDL_VIDEODRIVER=offscreen), checked by the pixels
// it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "demo_scene.h"
#include "platform/sdl/browser_launcher.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/shape_mesh.h"
#include "test_paths.h"

namespace cf {
namespace {

#ifdef _WIN32
// The C library of Windows names it differently.
int setenv(const char* name, const char* value, int) {
  return _putenv_s(name, value);
}
#endif

struct Rgb {
  int r, g, b;
};
Rgb rgb(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
          static_cast<int>(argb & 255)};
}
// Within a few steps on every channel: rasterisers round differently.
::testing::AssertionResult near(std::uint32_t argb, Colour want, int tolerance = 6) {
  Rgb p = rgb(argb);
  if (std::abs(p.r - want.r()) <= tolerance && std::abs(p.g - want.g()) <= tolerance &&
      std::abs(p.b - want.b()) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "pixel (" << p.r << "," << p.g << "," << p.b << ") is not near (" << want.r() << ","
         << want.g() << "," << want.b() << ")";
}

class SdlTest : public ::testing::Test {
 protected:
  SdlTest() {
    SpriteDef halves;
    halves.id = SpriteId(1);
    halves.name = "halves";
    halves.width = 64;
    halves.height = 64;
    assets.add(halves);
    SpriteDef block = halves;
    block.id = SpriteId(3);
    block.name = "block";  // red all over
    assets.add(block);
    SpriteDef ramp = halves;
    ramp.id = SpriteId(4);
    ramp.name = "ramp";  // red to blue, left to right
    assets.add(ramp);
    assets.add(demo::demo_cube_sprite(SpriteId(2)));
  }
  void SetUp() override {
    backend = std::make_unique<SdlBackend>("test", false);
    draw = std::make_unique<Draw>(backend->render(), assets);
  }
  // The window's pixel at a point of the picture.
  std::uint32_t at(const Image& img, double x, double y) const {
    Vec2 p = backend->sdl_render().picture_to_output({x, y});
    return img.at(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  void frame_done() {
    backend->render().present();
    backend->poll_events();
  }

  Assets assets{CF_DEMO_ROOT};
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Draw> draw;
};

TEST_F(SdlTest, GradientCornersAndCentreShowInTheWindow) {
  const Colour tl = colours::red, tr = colours::lime, br = colours::blue, bl = colours::white;
  draw->rectangle_colour(0, 0, 1280, 720, tl, tr, br, bl, false);
  Image img = backend->sdl_render().read_window();
  EXPECT_TRUE(near(at(img, 2, 2), tl));
  EXPECT_TRUE(near(at(img, 1277, 2), tr));
  EXPECT_TRUE(near(at(img, 1277, 717), br));
  EXPECT_TRUE(near(at(img, 2, 717), bl));
  // Blended per triangle, the centre would take the colours of one diagonal only.
  EXPECT_TRUE(near(at(img, 640, 360), Colour::rgb(128, 128, 128), 10));
}

TEST_F(SdlTest, TurnedSpriteIsRasterisedFromItsSvg) {
  draw->clear(colours::black, 1);
  draw->sprite_ext(SpriteId(1), 0, 640, 360, 2, 2, 90, colours::white, 1);
  Image img = backend->sdl_render().read_window();
  // A quarter turn counterclockwise puts the blue right half above the red left half.
  EXPECT_TRUE(near(at(img, 640 + 32, 360 - 32), colours::red));
  EXPECT_TRUE(near(at(img, 640 + 32, 360 - 96), colours::blue));
  EXPECT_TRUE(near(at(img, 640 - 32, 360 - 32), colours::black));
}

// A sprite without a see-through pixel replaces what is under it at full alpha, and still
// blends with it at any lesser alpha and in a blend that adds.
TEST_F(SdlTest, AnOpaqueSpriteCoversAtFullAlphaAndBlendsBelowThat) {
  draw->clear(colours::lime, 1);
  draw->sprite_ext(SpriteId(3), 0, 200, 360, 1, 1, 0, colours::white, 1);
  draw->sprite_ext(SpriteId(3), 0, 600, 360, 1, 1, 0, colours::white, 0.5);
  draw->set_blend(BlendMode::Add);
  draw->sprite_ext(SpriteId(3), 0, 1000, 360, 1, 1, 0, colours::white, 1);
  draw->set_blend(BlendMode::Normal);
  Image img = backend->sdl_render().read_window();
  EXPECT_TRUE(near(at(img, 200 + 32, 360 + 32), colours::red));
  EXPECT_TRUE(near(at(img, 600 + 32, 360 + 32), Colour::rgb(128, 128, 0), 10));
  EXPECT_TRUE(near(at(img, 1000 + 32, 360 + 32), Colour::rgb(255, 255, 0)));
}

// A replaced sprite draws from its new file at its old size and origin; a file that cannot
// serve, or is cut short, leaves it as it was.
TEST_F(SdlTest, AReplacedSpriteDrawsItsNewImage) {
  draw->clear(colours::black, 1);
  draw->sprite_ext(SpriteId(3), 0, 200, 360, 1, 1, 0, colours::white, 1);
  EXPECT_FALSE(draw->replace_sprite(SpriteId(3), "/no/such.svg"));
  EXPECT_FALSE(draw->replace_sprite(SpriteId(9), std::string(CF_DEMO_ROOT) + "/art/halves.svg"));
  draw->sprite_ext(SpriteId(3), 0, 600, 360, 1, 1, 0, colours::white, 1);
  ASSERT_TRUE(draw->replace_sprite(SpriteId(3), std::string(CF_DEMO_ROOT) + "/art/halves.svg"));
  // A file cut short draws what it holds before the cut: here a green square.
  const auto cut =
      std::filesystem::temp_directory_path() /
      ("cf_cut_sprite-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".svg");
  std::ofstream(cut) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                        "<rect width=\"64\" height=\"64\" fill=\"#00ff00\"/>";
  EXPECT_FALSE(draw->replace_sprite(SpriteId(3), cut));
  std::filesystem::remove(cut);
  draw->sprite_ext(SpriteId(3), 0, 1000, 360, 1, 1, 0, colours::white, 1);
  Image img = backend->sdl_render().read_window();
  EXPECT_TRUE(near(at(img, 600 + 48, 360 + 32), colours::red));
  EXPECT_TRUE(near(at(img, 1000 + 16, 360 + 32), colours::red));
  EXPECT_TRUE(near(at(img, 1000 + 48, 360 + 32), colours::blue));
}

// An opaque picture at its own size is moved to the nearest whole pixel and not filtered: its
// pixels show as they are, as at a whole-pixel place. Filtered at a fractional place, each column
// of the ramp would mix with its neighbour.
TEST_F(SdlTest, AnOpaquePictureAtItsOwnSizeShowsItsPixelsAtTheNearestWholePixel) {
  const double s = backend->sdl_render().scale();
  // The software renderer samples its triangles in its own way, whatever the filter.
  if (!backend->sdl_render().draws_in_window()) GTEST_SKIP() << "not a GL renderer";
  const double own = static_cast<double>(std::lround(64 * s)) / (64 * s);  // 1:1 at this scale
  const Vec2 o = backend->sdl_render().picture_to_output({0, 0});
  // The picture's pixels at output pixels (x, y) to (x + 80, y + 80).
  auto drawn_at = [&](double x, double y) {
    draw->clear(colours::black, 1);
    draw->sprite_ext(SpriteId(4), 0, x / s, y / s, own, own, 0, colours::white, 1);
    const Image img = backend->sdl_render().read_window();
    frame_done();
    std::vector<std::uint32_t> out;
    for (int j = 290; j < 370; ++j)
      for (int i = 90; i < 170; ++i)
        out.push_back(img.at(static_cast<int>(o.x) + i, static_cast<int>(o.y) + j));
    return out;
  };
  const std::vector<std::uint32_t> whole = drawn_at(100, 300);
  EXPECT_EQ(drawn_at(100.4, 300.3), whole);
  EXPECT_EQ(drawn_at(99.6, 299.7), whole);
}

// A modal dialog draws over a copy of the last picture: where the picture is drawn straight into
// the window, the copy is read back from there.
TEST_F(SdlTest, TheCapturedPictureIsTheOneLastPresented) {
  const Colour tl = colours::red, tr = colours::lime, br = colours::blue, bl = colours::white;
  draw->rectangle_colour(0, 0, 1280, 720, tl, tr, br, bl, false);
  const Image shown = backend->sdl_render().read_window();
  frame_done();
  const TextureId copy = backend->render().capture_picture();
  ASSERT_GE(copy, 0);
  draw->clear(colours::black, 1);
  std::vector<Vertex> quad;
  mesh::quad(quad, {Vec2{0, 0}, Vec2{1280, 0}, Vec2{1280, 720}, Vec2{0, 720}},
             {colours::white, colours::white, colours::white, colours::white}, 1);
  backend->render().draw_triangles(copy, quad);
  const Image again = backend->sdl_render().read_window();
  backend->render().free_texture(copy);
  for (auto [x, y] : {std::pair{2, 2}, std::pair{1277, 2}, std::pair{640, 360}, std::pair{2, 717}})
    EXPECT_TRUE(near(
        at(again, x, y),
        Colour::rgb(rgb(at(shown, x, y)).r, rgb(at(shown, x, y)).g, rgb(at(shown, x, y)).b), 2))
        << x << "," << y;
}

TEST_F(SdlTest, TextDrawsInsideItsMeasuredBoxEvenFromInvalidUtf8) {
  draw->clear(colours::black, 1);
  draw->set_colour(colours::white);
  const char* text = "Wide W\xFF#line two";
  draw->text(100, 100, text);
  double w = draw->string_width(text), h = draw->string_height(text);
  ASSERT_GT(w, 40);
  ASSERT_GT(h, 20);
  Image img = backend->sdl_render().read_window();
  int inside = 0, outside = 0;
  for (int y = 80; y < 200; ++y) {
    for (int x = 80; x < 400; ++x) {
      bool lit = rgb(at(img, x, y)).g > 100;
      bool in = x >= 99 && x <= 100 + w + 1 && y >= 99 && y <= 100 + h + 1;
      (in ? inside : outside) += lit;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(SdlTest, FullscreenLetterboxesThePictureAndLosesSurfaces) {
#ifdef _WIN32
  GTEST_SKIP()
      << "the offscreen driver of the Windows build keeps the window's size in full screen";
#endif
  SurfaceId s = draw->surface_create(64, 64);
  ASSERT_TRUE(draw->surface_exists(s));
  backend->set_fullscreen(true);
  frame_done();
  Image img = backend->sdl_render().read_window();
  if (img.width * 720 == img.height * 1280) {
    GTEST_SKIP() << "the screen has the picture's shape";
  }
  if (backend->sdl_render().scale() != 1) {
    EXPECT_FALSE(draw->surface_exists(s));  // rasterised again at the new scale: targets lost
  }
  draw->clear(colours::white, 1);
  img = backend->sdl_render().read_window();
  // Bars on two opposite sides, the picture between them.
  EXPECT_TRUE(near(img.at(img.width / 2, img.height / 2), colours::white));
  bool tall = img.width * 720 < img.height * 1280;
  EXPECT_TRUE(near(tall ? img.at(img.width / 2, 0) : img.at(0, img.height / 2), colours::black));
  EXPECT_TRUE(
      near(tall ? img.at(img.width / 2, img.height - 1) : img.at(img.width - 1, img.height / 2),
           colours::black));
  Vec2 centre = backend->sdl_render().window_to_picture(img.width / 2.0, img.height / 2.0);
  EXPECT_NEAR(centre.x, 640, 1);
  EXPECT_NEAR(centre.y, 360, 1);
  // The two mappings agree, bars of an odd width included: the picture sits at whole pixels.
  const Vec2 out = backend->sdl_render().picture_to_output({101, 57});
  const Vec2 back = backend->sdl_render().window_to_picture(out.x, out.y);
  EXPECT_NEAR(back.x, 101, 1e-9);
  EXPECT_NEAR(back.y, 57, 1e-9);
  backend->set_fullscreen(false);
}

TEST_F(SdlTest, DemoSceneShowsItsGradientAndSurface) {
  demo::DemoScene scene(*draw, SpriteId(2));
  scene.draw(0);
  frame_done();
  scene.draw(1);
  Image img = backend->sdl_render().read_window();
  const Rect g = demo::kGradient;
  EXPECT_TRUE(near(at(img, g.x1 + 2, g.y1 + 2), demo::kGradientCorners[0], 10));
  EXPECT_TRUE(near(at(img, g.x2 - 3, g.y1 + 2), demo::kGradientCorners[1], 10));
  EXPECT_TRUE(near(at(img, g.x2 - 3, g.y2 - 3), demo::kGradientCorners[2], 10));
  EXPECT_TRUE(near(at(img, g.x1 + 2, g.y2 - 3), demo::kGradientCorners[3], 10));
  EXPECT_TRUE(near(at(img, 5, 5), demo::kBackground));
}

// The opener stand-in is a shell script, which Windows cannot run.
#ifndef _WIN32
TEST_F(SdlTest, WindowIconComesFromTheShippedPictureAndAnUnreadableOneIsRefused) {
  const std::filesystem::path art = test::source_dir() / "assets" / "art";
  EXPECT_TRUE(backend->set_icon(art / "spr_window_icon.svg"));
  EXPECT_FALSE(backend->set_icon(art / "no_such_icon.svg"));
  EXPECT_FALSE(backend->set_icon(test::source_dir() / "CMakeLists.txt"));
}

TEST_F(SdlTest, BrowserGetsTheAddressAsOneArgumentWithoutAShell) {
  // Of this process alone: other runs of the tests on the machine make their own.
  auto dir =
      std::filesystem::temp_directory_path() / ("cf_browser_test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream opener(dir / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" "
              "\"$0.args\"\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
  const std::string url = "https://example.org/a?b=1&c=$(touch " + dir.string() + "/owned);d";
  bool started = backend->launch_browser(url);
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(started);
  std::string count, arg;
  for (int i = 0; i < 5000 && !std::filesystem::exists(dir / "xdg-open.args"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::ifstream args(dir / "xdg-open.args");
  std::getline(args, count);
  std::getline(args, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(dir / "owned"));
  std::filesystem::remove_all(dir);
}

// An opener that gives up (xdg-open finding no browser ends with a status of its own) gives its
// address back; one that opens the page does not, and with no opener at all nothing starts.
TEST(BrowserLauncher, AnOpenerThatFailsGivesItsAddressBack) {
  auto dir =
      std::filesystem::temp_directory_path() / ("cf_browser_fail-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::pair<const char*, bool> openers[] = {{"exit 3", true}, {"exit 0", false}};
  for (const auto& [script, fails] : openers) {
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\n" << script << "\n";
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
    BrowserLauncher launcher;
    const bool started = launcher.open("https://example.org/register/");
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(started) << script;
    for (int i = 0; i < 5000 && launcher.running() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      launcher.reap();
    }
    ASSERT_EQ(launcher.running(), 0u) << script;
    const std::vector<std::string> failed = launcher.take_failed();
    EXPECT_EQ(failed, fails ? std::vector<std::string>{"https://example.org/register/"}
                            : std::vector<std::string>{})
        << script;
  }
  std::filesystem::remove(dir / "xdg-open");
  setenv("PATH", dir.string().c_str(), 1);
  BrowserLauncher none;
  EXPECT_FALSE(none.open("https://example.org/register/"));
  setenv("PATH", path.c_str(), 1);
  std::filesystem::remove_all(dir);
}
#endif

TEST(SdlInput, KeysBecomeTheGamesVirtualKeyCodes) {
  // SDL's key codes are the characters a key types, or scancodes with bit 30 set.
  const std::pair<std::int32_t, Key> cases[] = {
      {'a', Key::A},
      {'z', Key::Z},
      {'0', Key::Num0},
      {'9', Key::Num9},
      {'\r', Key::Enter},
      {'\b', Key::Backspace},
      {'\t', Key::Tab},
      {27, Key::Escape},
      {' ', Key::Space},
      {127, Key::Delete},
      {(1 << 30) | 58, Key::F1},
      {(1 << 30) | 69, Key::F12},
      {(1 << 30) | 80, Key::Left},
      {(1 << 30) | 225, Key::Shift},
      {(1 << 30) | 88, Key::Enter},
      {'[', Key::None},
  };
  for (auto [sdl, key] : cases)
    EXPECT_EQ(key_from_sdl(sdl), key) << sdl;
}

TEST(SdlAudio, PlaysRenderedSoundsAndGoesSilentWithoutADevice) {
  {
    SdlAudioDevice audio;  // the dummy driver of the test environment
    ASSERT_TRUE(audio.open());
    ASSERT_TRUE(audio.load(SoundId(1), std::string(CF_DEMO_ROOT) + "/sounds/blip.wav"));
    EXPECT_FALSE(audio.load(SoundId(2), "/no/such.wav"));
    std::int64_t voice = audio.play(SoundId(1), true, 0.5, -1);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(audio.playing(voice));
    audio.stop(voice);
    EXPECT_FALSE(audio.playing(voice));
    EXPECT_EQ(audio.play(SoundId(2), false, 1, 0), -1);
  }
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice silent;
  EXPECT_FALSE(silent.open());
  EXPECT_TRUE(silent.load(SoundId(1), std::string(CF_DEMO_ROOT) + "/sounds/blip.wav"));
  EXPECT_EQ(silent.play(SoundId(1), false, 1, 0), -1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace cf
