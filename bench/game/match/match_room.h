#pragma once
// The shipped match room in a headless engine for the match's benchmarks, with a service that
// sends nothing. The map's hidden finds belong to the front end, which these runs leave out:
// they stand in the room as plain idle instances, as the finds do until a cube touches one.
#include <filesystem>
#include <memory>
#include <string>

#include "game/common/kinds.h"
#include "game/common/rooms.h"
#include "game/match/match.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"

namespace cf::bench {

// Other players answer with a name and an aim; everything the player sends goes nowhere.
class QuietService final : public MatchService, public MatchChat {
 public:
  void self_set(std::string_view, const Value&) override {}
  std::string self_name() const override { return "me"; }
  PlayerId self_id() const override { return PlayerId(1); }
  bool self_is_master() const override { return true; }
  Value other_get(PlayerId id, std::string_view name) const override {
    if (name == "name") return Value("player" + std::to_string(id.value));
    if (name == "msangle") return Value(static_cast<double>(id.value % 360));
    return Value(0);
  }
  int other_count() const override { return others; }
  void instance_sync(Instance&, SyncKind) override {}
  double statistic_get(std::string_view) const override { return 0; }
  void statistic_set(std::string_view, double) override {}
  void p2p_send(PlayerId, int) override {}
  void set_p2p_script(ScriptId) override {}
  void logout() override {}
  bool connected() const override { return true; }
  void chat(std::string_view, Colour) override {}
  void chat_toggle(bool) override {}
  void chat_set_font(FontId) override {}
  void chat_colors(Colour, Colour, double) override {}
  void chat_bind_pos(double, double, double, double) override {}
  void show_message(std::string_view) override {}
  void show_set_position(double, double, double, double) override {}
  int others = 0;
};

class IdleFind final : public Instance {};

// The match room after the drop: the cube has left the ship and the storm stays far away.
struct MatchRoom {
  QuietService service;
  Profile profile;
  match::MatchContext ctx{service, service, profile};
  Assets assets{std::filesystem::path(CF_SOURCE_DIR) / "assets"};
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;

  MatchRoom() {
    profile.xstorm = -10000;
    match::register_assets(assets);
    match::register_kinds(catalog.kinds, ctx);
    match::register_scripts(catalog.scripts, ctx);
    for (int i = 0; i < 10; ++i) {
      for (const auto& [id, name] : {std::pair{kinds::tumbra_pickup(i), "tumbra_pickup"},
                                     std::pair{kinds::gem_pickup(i), "gem_pickup"}}) {
        KindInfo k;
        k.id = id;
        k.name = name + std::to_string(i + 1);
        bind_class<IdleFind>(k);
        catalog.kinds.add(std::move(k));
      }
    }
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
    engine->start(rooms::room0);
    engine->input().simulate_press(Key::Space);
    for (int i = 0; i < 200; ++i)
      engine->run_frame();
  }
};

}  // namespace cf::bench
