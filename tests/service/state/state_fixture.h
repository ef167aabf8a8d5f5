#pragma once
// A logged-in client over a headless engine with a few kinds of its own: the own player and
// the other-player kind (both with player fields), two kinds that travel and one that does not,
// and functions that build the service's frames and read back what the client sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/fakes.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"
#include "service/client.h"
#include "service/engine_host.h"
#include "service/state/fields.h"
#include "service/wire/frame.h"

namespace cf::service::test {

inline constexpr KindId kOwn{1};
inline constexpr KindId kOther{2};
inline constexpr KindId kShot{10};     // travels
inline constexpr KindId kPiece{11};    // travels
inline constexpr KindId kLocal{12};    // does not travel
inline constexpr KindId kSelfEnd{13};  // travels; its creation destroys it

class PlayerView final : public Instance, public PlayerFields {};

class Synced final : public Instance, public SyncedFields {
 public:
  std::vector<int> user_events;
  std::unordered_map<std::string, Value> seen_map;
  void on_user_event(int n) override {
    user_events.push_back(n);
    seen_map = variable_map;
  }
};

class Vanishing final : public Instance, public SyncedFields {
 public:
  void on_create() override { destroy(); }
};

struct SentFrame {
  std::uint8_t id = 0;
  wire::Bytes payload;
};

inline std::vector<SentFrame> cut(wire::BytesView bytes) {
  std::vector<SentFrame> out;
  wire::FrameCutter cutter(bytes);
  while (auto c = cutter.next()) {
    if (!c->empty) out.push_back({c->frame.id, wire::Bytes(c->frame.payload)});
  }
  return out;
}

struct StateFixture : ::testing::Test {
  std::filesystem::path root = [] {
    std::mt19937_64 names(std::random_device{}());
    auto dir = std::filesystem::temp_directory_path() / ("cf-state-" + std::to_string(names()));
    std::filesystem::create_directories(dir / "rooms");
    return dir;
  }();
  Assets assets{root};
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<EngineHost> host;
  MemoryLink link;
  FakeWindows windows;
  std::unique_ptr<Client> client;

  StateFixture() {
    add_kind<PlayerView>(kOwn, "own", false);
    add_kind<PlayerView>(kOther, "other", false);
    add_kind<Synced>(kShot, "shot", true);
    add_kind<Synced>(kPiece, "piece", true);
    add_kind<Synced>(kLocal, "local", false);
    add_kind<Vanishing>(kSelfEnd, "vanishing", true);
    add_kind<PlayerView>(KindId(kController), "controller", false);
    for (const int id : {40, 41, 42, 43, 44, 45}) {
      catalog.scripts.add(ScriptId(id), "script" + std::to_string(id),
                          [this, id](const std::vector<Value>& args) {
                            calls.emplace_back(id, args);
                            return Value();
                          });
    }
    assets.add(RoomDef{RoomId(0), "start"});
    std::ofstream(root / "rooms" / "start.json")
        << R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})";
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
    engine->start(RoomId(0));
    host = std::make_unique<EngineHost>(*engine, false);
    client = std::make_unique<Client>(ClientPorts{*host, link, windows, engine.get()},
                                      ServiceSettings{});
  }
  ~StateFixture() override {
    client.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Scripts 40 to 45 record their calls here.
  std::vector<std::pair<int, std::vector<Value>>> calls;
  std::vector<std::vector<Value>> calls_of(int id) const {
    std::vector<std::vector<Value>> out;
    for (const auto& [script, args] : calls) {
      if (script == id) out.push_back(args);
    }
    return out;
  }
  // The texts of the dialogs shown so far.
  std::vector<std::string> dialog_texts() const {
    std::vector<std::string> out;
    for (const auto& d : backend.dialogs())
      out.push_back(d.text);
    return out;
  }

  template <class T>
  void add_kind(KindId id, const char* name, bool travels) {
    KindInfo k;
    k.id = id;
    k.persistent = id == kOther || id.value == kController;
    k.name = name;
    k.travels = travels;
    bind_class<T>(k);
    catalog.kinds.add(std::move(k));
  }

  // Started in simple mode with the own and other kinds, connected and logged in.
  void start_logged_in() {
    engine->create(KindId(kController), 0, 0);
    client->orv_init(KindId(kController));
    client->orv_settings(1, 1, kOwn, kOther);
    client->orv_network(LinkEvent::connected, {});
    receive(frame(1));
    client->login.orv_login_set_username("cube");
    client->login.orv_login_execute(-1);
    receive(frame(2, [](wire::Writer& w) { w.u8(1); }));
    step();
    sent();
  }
  void receive(wire::BytesView bytes) { client->orv_network(LinkEvent::data, bytes); }
  void step() { client->orv_step(); }
  // Every frame the client wrote since the last call.
  std::vector<SentFrame> sent() { return cut(link.take()); }
  std::vector<SentFrame> sent_with(std::uint8_t id) {
    std::vector<SentFrame> out;
    for (auto& f : sent()) {
      if (f.id == id) out.push_back(std::move(f));
    }
    return out;
  }

  // A player slot definition followed by the presence of that player.
  void player_arrives(std::uint8_t slot, std::int64_t id, const std::string& name, int kind = 2) {
    receive(frame(140, [&](wire::Writer& w) {
      w.u8(slot);
      w.id64(PlayerId(id));
    }));
    receive(frame(5, [&](wire::Writer& w) {
      w.u8(static_cast<std::uint8_t>(kind));
      w.u8(slot);
      w.string(name);
    }));
  }
  // A player variable of `slot`, inline.
  void player_variable(std::uint8_t slot, const std::string& name, const Value& v) {
    receive(frame(3, [&](wire::Writer& w) {
      w.u8(slot);
      w.u8(v.is_number() ? 1 : 0);
      w.string(name);
      if (v.is_number()) {
        w.f64(v.number());
      } else {
        w.string(v.text());
      }
    }));
  }
};

}  // namespace cf::service::test
