// What a frame costs on the SDL backend: sprites, text, a full-screen gradient and translucent
// layer, and a whole demo scene, each presented.
#include <benchmark/benchmark.h>

#include <memory>

#include "demo_scene.h"
#include "platform/sdl/sdl_backend.h"

namespace cf {
namespace {

// Each benchmark builds its own Setup before its loop, so opening the backend and loading the
// sprite are not timed. The draw object is made once the sprite is in the assets and, being
// declared last, is destroyed before the backend and assets it was built from.
struct Setup {
  Setup() : backend("bench", false), assets(CF_DEMO_ROOT), draw(nullptr) {
    assets.add(demo::demo_cube_sprite(SpriteId(1)));
    draw = std::make_unique<Draw>(backend.render(), assets);
  }
  // Ends a pass: presenting and polling events both count towards the measured time.
  void finish() {
    backend.render().present();
    backend.poll_events();
  }
  SdlBackend backend;
  Assets assets;
  std::unique_ptr<Draw> draw;
};

void BM_TurnedSprites(benchmark::State& state) {
  Setup s;
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    s.draw->clear(colours::black, 1);
    for (int i = 0; i < n; ++i) {
      // Place, frame and angle depend only on i, so every pass draws the same picture: sprite 40
      // lands at x 320, y 240 with angle 280.
      s.draw->sprite_ext(SpriteId(1), i % 3, 40 + (i * 37) % 1200, 40 + (i * 53) % 640, 1, 1,
                         i * 7.0, colours::white, 1);
    }
    s.finish();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TurnedSprites)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TextLines(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.draw->clear(colours::black, 1);
    for (int i = 0; i < 40; ++i) {
      s.draw->text_ext(20, 10 + i * 17, "The storm closes in: 3 players left, 12 orbs#carried", -1,
                       400);
    }
    s.finish();
  }
}
BENCHMARK(BM_TextLines)->Unit(benchmark::kMillisecond);

void BM_FullScreenLayers(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.draw->rectangle_colour(0, 0, 1280, 720, colours::red, colours::lime, colours::blue,
                             colours::white, false);
    s.draw->set_alpha(0.5);
    s.draw->set_colour(colours::black);
    s.draw->rectangle(0, 0, 1280, 720, false);
    // Back to full opacity, or the next pass would draw its gradient half transparent.
    s.draw->set_alpha(1);
    s.finish();
  }
}
BENCHMARK(BM_FullScreenLayers)->Unit(benchmark::kMillisecond);

void BM_DemoScene(benchmark::State& state) {
  Setup s;
  demo::DemoScene scene(*s.draw, SpriteId(1));
  int frame = 0;
  for (auto _ : state) {
    // The number grows by one a pass, so the scene is drawn at successive frames.
    scene.draw(frame++);
    s.finish();
  }
}
BENCHMARK(BM_DemoScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cf
