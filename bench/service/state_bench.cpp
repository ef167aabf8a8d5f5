// One frame of a full match as the client sees it: the positions and aim of 63 other players
// arrive, are dispatched into their records, smoothed, and dress their views.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "null_peers.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"
#include "service/client.h"
#include "service/engine_host.h"
#include "service/state/fields.h"
#include "service/wire/frame.h"
#include "service/wire/slots.h"
#include "service/wire/typed_value.h"

namespace cf::service {
namespace {

constexpr int kPlayers = 63;
constexpr int kFrames = 64;  // distinct frames of traffic, played in turn
constexpr std::uint8_t kAimSlot = 2;

// One class serves all three registered kinds, joining an engine instance with the fields of a
// player.
class View final : public Instance, public PlayerFields {};

// Builds one complete frame; fields is called before returning, so callers may capture by
// reference.
wire::Bytes frame(std::uint8_t id, const std::function<void(wire::Writer&)>& fields) {
  wire::Bytes payload;
  wire::Writer w(payload);
  fields(w);
  wire::Bytes out;
  wire::append_frame(out, id, payload);
  return out;
}

std::filesystem::path room_folder() {
  const auto dir = std::filesystem::temp_directory_path() / "cf-state-bench";
  std::filesystem::create_directories(dir / "rooms");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Assets is given the folder.
  std::ofstream(dir / "rooms" / "match.json")
      << R"({"width": 200, "height": 40, "tilewidth": 32, "tileheight": 32})";
  return dir;
}

// A connected client with 63 known players and their traffic ready. Members are declared in order
// of dependence: the engine uses the assets, catalog and backend, the host uses the engine, and
// the client uses them both, so destruction in reverse order leaves no user without what it uses.
struct Match {
  Assets assets{room_folder()};
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<EngineHost> host;
  test::NullLink link;
  test::NullWindows windows;
  std::unique_ptr<Client> client;
  std::vector<wire::Bytes> traffic;

  Match() {
    for (const int id : {1, 2, 7}) {
      KindInfo k;
      k.id = KindId(id);
      k.name = "kind" + std::to_string(id);
      k.persistent = true;
      bind_class<View>(k);
      catalog.kinds.add(std::move(k));
    }
    assets.add(RoomDef{RoomId(0), "match"});
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
    engine->start(RoomId(0));
    engine->create(KindId(7), 0, 0);
    host = std::make_unique<EngineHost>(*engine, false);
    client = std::make_unique<Client>(ClientPorts{*host, link, windows, engine.get()},
                                      ServiceSettings{});
    client->orv_init(KindId(7));
    client->orv_settings(1, 1, KindId(1), KindId(2));
    client->orv_network(LinkEvent::connected, {});
    // Everything the traffic relies on goes first in one buffer: the aim's slot and type, then
    // each player's slot and name. Players 0 to 62 take slots 2 to 64.
    wire::Bytes hello = frame(1, [](wire::Writer&) {});
    wire::append_name_slot_definition(hello, wire::VariableKind::player, kAimSlot, "msangle",
                                      wire::send_type::kF32);
    for (int p = 0; p < kPlayers; ++p) {
      wire::append_player_slot_definition(hello, static_cast<std::uint8_t>(p + 2),
                                          PlayerId(1000 + p));
      hello += frame(5, [&](wire::Writer& w) {
        w.u8(2);
        w.u8(static_cast<std::uint8_t>(p + 2));
        w.string("player" + std::to_string(p));
      });
    }
    client->orv_network(LinkEvent::data, hello);
    client->orv_step();
    // Every player runs and aims: a position with x, y, speed and direction, and its aim.
    for (int f = 0; f < kFrames; ++f) {
      wire::Bytes bytes;
      for (int p = 0; p < kPlayers; ++p) {
        const double x = 200 + 40 * p + 4 * f;
        const double y = 300 + 10 * std::sin(f * 0.3 + p);
        bytes += frame(190 + 0x10 + 0x04 + 3, [&](wire::Writer& w) {  // u16 x, u16 y, 24 bits
          w.u8(static_cast<std::uint8_t>(p + 2));
          w.u16(static_cast<std::uint16_t>(x));
          w.u16(static_cast<std::uint16_t>(y));
          // Direction in elevenths of a degree takes the low 12 bits, and speed, shifted by 25.6
          // and counted in eightieths, the high 12. In frame 10, direction 70 gives 770 and speed
          // 4 gives 2,368, packed as 0x940302.
          const auto dir = static_cast<std::uint32_t>(std::lround((f * 7 % 360) * 11.0));
          const auto spd = static_cast<std::uint32_t>(std::lround((4 + 25.6) * 80));
          const std::uint32_t v = dir | spd << 12;
          w.u8(static_cast<std::uint8_t>(v >> 16));
          w.u8(static_cast<std::uint8_t>(v >> 8));
          w.u8(static_cast<std::uint8_t>(v));
        });
        bytes += frame(3, [&](wire::Writer& w) {
          w.u8(static_cast<std::uint8_t>(p + 2));
          w.u8(kAimSlot);
          // Must be an f32, the type declared for the slot, as the frame itself names no type. In
          // frame 40, player 10 aims at 90.
          w.f32(static_cast<float>((f * 11 + p) % 360));
        });
      }
      traffic.push_back(std::move(bytes));
    }
  }
};

// Each pass delivers one prepared frame and steps the client. After 64 frames the traffic repeats,
// so the players jump back to their starting places.
void BM_FrameOf63MovingAimingPlayers(benchmark::State& state) {
  Match m;
  std::size_t f = 0;
  for (auto _ : state) {
    m.client->orv_network(LinkEvent::data, m.traffic[f]);
    m.client->orv_step();
    f = (f + 1) % kFrames;
  }
  int shown = 0;
  for (Instance* view : m.engine->all(KindId(2)))
    shown += view->visible ? 1 : 0;
  // Checks that all 63 players are known and visible; otherwise the figures would describe a
  // client with less to do.
  if (m.client->others.orv_other_count() != kPlayers || shown != kPlayers) {
    state.SkipWithError("the players did not all arrive in the room");
  }
  state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BM_FrameOf63MovingAimingPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cf::service
