// One headless step of a crowded match: remote players that move every step as their smoothing
// moves them, projectiles in flight (topped up as they hit things, as firing would) and built
// pieces standing on the map. The cost should follow what moves: the pieces stand still and
// ought to cost next to nothing, however many there are.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "game/match/cube/remote_cube.h"
#include "match_room.h"

namespace cf {
namespace {

struct CrowdedMatch {
  bench::MatchRoom m;
  Engine& engine = *m.engine;
  std::vector<InstanceHandle> remotes;
  std::mt19937 rng{7};
  std::size_t projectiles = 0;

  CrowdedMatch(int players, std::size_t shots, int pieces) : projectiles(shots) {
    m.service.others = players;
    for (int i = 0; i < players; ++i) {
      auto* r = engine.create_as<match::RemoteCube>(kinds::other_cube, 2000.0 + (i % 16) * 600,
                                                    400.0 + (i / 16) * 200);
      r->player_id = PlayerId(100 + i);
      remotes.push_back(r->handle());
    }
    // Walls in blocks of 20 by 20 along the sky, on the building grid.
    for (int i = 0; i < pieces; ++i) {
      const int block = i / 400, cell = i % 400;
      engine.create(kinds::floor, 1200.0 + block * 1440 + (cell % 20) * 48,
                    200.0 + (cell / 20) * 48);
    }
  }

  // What the smoothing and the other players' firing would do between two steps.
  void feed() {
    const double t = static_cast<double>(engine.frame());
    for (std::size_t i = 0; i < remotes.size(); ++i) {
      if (Instance* r = engine.find(remotes[i])) {
        r->x += 4 * std::cos(t / 30 + static_cast<double>(i));
        r->y += 3 * std::sin(t / 20 + static_cast<double>(i));
      }
    }
    std::uniform_real_distribution<double> along(600, 18600), height(300, 1500), turn(0, 360);
    for (std::size_t n = static_cast<std::size_t>(engine.count(kinds::bullet10)); n < projectiles;
         ++n) {
      Instance* b = engine.create(kinds::bullet10, along(rng), height(rng));
      b->motion.set_speed(20);
      b->motion.set_direction(turn(rng));
    }
  }
};

void BM_CrowdedStep(benchmark::State& state) {
  CrowdedMatch m(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)),
                 static_cast<int>(state.range(2)));
  for (int i = 0; i < 30; ++i) {
    m.feed();
    m.engine.run_frame();
  }
  for (auto _ : state) {
    m.feed();
    m.engine.run_frame();
  }
  state.counters["shots"] = static_cast<double>(m.engine.count(kinds::bullet10));
}
// Movers scaled by a quarter, a half, one and two with the pieces fixed; then the pieces scaled
// with the movers fixed.
BENCHMARK(BM_CrowdedStep)
    ->ArgNames({"players", "shots", "pieces"})
    ->Args({16, 125, 2000})
    ->Args({32, 250, 2000})
    ->Args({63, 500, 2000})
    ->Args({126, 1000, 2000})
    ->Args({63, 500, 0})
    ->Args({63, 500, 8000})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace
}  // namespace cf
