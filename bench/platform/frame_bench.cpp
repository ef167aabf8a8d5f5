// One frame of 1,000 moving instances among idle terrain: the terrain should cost nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"

namespace cf {
namespace {

constexpr SpriteId kBlock{0};
constexpr KindId kGround{1};
constexpr KindId kMover{2};

class Ground final : public Instance {};

// Moves by the engine's motion, wraps around the room and listens for ground contacts.
class Mover final : public Instance {
 public:
  int hits = 0;
  void on_step() override {
    if (x > 19200) x -= 19200;
    if (x < 0) x += 19200;
    if (y > 432) y -= 432;
    if (y < 0) y += 432;
  }
  void on_contact(Instance&) override { ++hits; }
};

std::filesystem::path bench_folder() {
  auto dir = std::filesystem::temp_directory_path() / "cf-platform-bench";
  std::filesystem::create_directories(dir / "rooms");
  std::ofstream(dir / "rooms" / "bench.json")
      << R"({"width": 400, "height": 200, "tilewidth": 48, "tileheight": 48})";
  return dir;
}

struct Bench {
  Assets assets{bench_folder()};
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;

  Bench(int idle, int moving) {
    SpriteDef block;
    block.id = kBlock;
    block.name = "block";
    block.width = block.height = 48;
    block.origin = {24, 24};
    assets.add(block);
    assets.add(RoomDef{RoomId(0), "bench"});
    KindInfo ground;
    ground.id = kGround;
    ground.name = "ground";
    ground.sprite = kBlock;
    bind_class<Ground>(ground);
    ground.solid = true;
    KindInfo mover;
    mover.id = kMover;
    mover.name = "mover";
    mover.sprite = kBlock;
    bind_class<Mover>(mover);
    mover.contacts = {kGround};
    catalog.kinds.add(ground);
    catalog.kinds.add(mover);
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
    engine->start(RoomId(0));
    // Rows of terrain 400 blocks wide; the movers cross the first 10 rows (which both sizes
    // fill), touching blocks all the time, whatever the number of rows below.
    for (int i = 0; i < idle; ++i)
      engine->create(kGround, 48.0 * (i % 400), 48.0 * (i / 400));
    for (int i = 0; i < moving; ++i) {
      Instance* m = engine->create(kMover, 19.0 * i, 0.43 * i);
      m->motion.set_motion(i * 7 % 360, 3);
    }
    engine->run_frame();  // settles the lists
  }
};

void frame(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)), 1000);
  for (auto _ : state)
    b.engine->run_frame();
  state.SetLabel(std::to_string(state.range(0)) + " idle");
}
BENCHMARK(frame)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cf
