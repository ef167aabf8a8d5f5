// One frame of the shipped match room for a player alone, after the drop: the map's terrain,
// trees, rocks and pickups should cost next to nothing while only the cube, the storm and the
// sky move.
#include <benchmark/benchmark.h>

#include "match_room.h"

namespace cf {
namespace {

void BM_MatchFrame(benchmark::State& state) {
  bench::MatchRoom m;
  for (auto _ : state)
    m.engine->run_frame();
  state.counters["pickups"] = static_cast<double>(m.engine->all(kinds::pickup).size());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
}  // namespace cf
