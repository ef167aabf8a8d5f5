// One frame of the shipped match room for a player alone, after the drop: the map's terrain,
// trees, rocks and pickups should cost next to nothing while only the cube, the storm and the
// sky move.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "game/common/rooms.h"
#include "game/match/cube/cube.h"
#include "game/match/match.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"

namespace cf {
namespace {

// A player alone: variables kept, nothing sent.
class Alone final : public MatchService, public MatchChat {
 public:
  void self_set(std::string_view, const Value&) override {}
  std::string self_name() const override { return "alone"; }
  PlayerId self_id() const override { return PlayerId(1); }
  bool self_is_master() const override { return true; }
  Value other_get(PlayerId, std::string_view) const override { return Value(0); }
  int other_count() const override { return 0; }
  void instance_sync(Instance&, SyncKind) override {}
  double statistic_get(std::string_view) const override { return 0; }
  void statistic_set(std::string_view, double) override {}
  void p2p_send(PlayerId, int) override {}
  void set_p2p_script(ScriptId) override {}
  void logout() override {}
  void chat(std::string_view, Colour) override {}
  void chat_toggle(bool) override {}
  void chat_set_font(FontId) override {}
  void chat_colors(Colour, Colour, double) override {}
  void chat_bind_pos(double, double, double, double) override {}
};

void BM_MatchFrame(benchmark::State& state) {
  Alone alone;
  Profile profile;
  profile.xstorm = -10000;  // the storm stays away from the cube for the whole run
  match::MatchContext ctx{alone, alone, profile};
  Assets assets(std::filesystem::path(CF_SOURCE_DIR) / "assets");
  match::register_assets(assets);
  GameCatalog catalog;
  match::register_kinds(catalog.kinds, ctx);
  match::register_scripts(catalog.scripts, ctx);
  HeadlessBackend backend;
  Engine engine(backend, assets, catalog, EngineConfig{});
  engine.start(rooms::room0);
  engine.input().simulate_press(Key::Space);
  for (int i = 0; i < 200; ++i)
    engine.run_frame();
  for (auto _ : state)
    engine.run_frame();
  state.counters["pickups"] = static_cast<double>(engine.all(kinds::pickup).size());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
}  // namespace cf
