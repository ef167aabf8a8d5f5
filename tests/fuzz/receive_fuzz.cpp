// Feeds arbitrary bytes to a connected client in chunks, one step after each: the receive path
// must never read outside a frame, crash or hang, whatever the service sends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "null_peers.h"
#include "platform/dialogs.h"
#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"
#include "service/client.h"
#include "service/state/fields.h"

namespace {

using namespace cf;
using namespace cf::service;

class QuietHost final : public Host {
 public:
  std::int64_t millis() const override { return frames_ * 33; }
  std::int64_t micros() const override { return frames_ * 33333; }
  int frame_rate() const override { return 30; }
  bool debug_mode() const override { return true; }
  void debug(std::string_view) override {}
  void error_dialog(std::string_view) override {}
  void fatal_dialog(std::string_view text) override { throw FatalGameError(std::string(text)); }
  bool script_exists(ScriptId id) const override { return id.value == 42; }
  Value run_script(ScriptId, const std::vector<Value>&) override { return Value(); }
  bool kind_persistent(KindId) const override { return true; }
  void make_persistent(KindId) override {}
  bool instance_exists(KindId) const override { return true; }
  void create_instance(KindId, double, double) override {}
  void destroy_all(KindId) override {}
  RoomId current_room() const override { return RoomId(0); }
  bool room_exists(RoomId r) const override { return r.value >= 0 && r.value < 4; }
  void goto_room(RoomId) override {}
  std::filesystem::path resource_folder() const override { return {}; }
  bool replace_sprite(SpriteId, const std::filesystem::path&) override { return false; }
  bool replace_sound(SoundId, const std::filesystem::path&) override { return false; }
  void goto_next_room() override {}
  void goto_previous_room() override {}
  void restart_room() override {}
  bool sound_exists(SoundId s) const override { return s.value >= 0 && s.value < 4; }
  void play_sound(SoundId, bool) override {}
  void stop_sound(SoundId) override {}
  void stop_all_sounds() override {}
  void tick() { ++frames_; }

 private:
  std::int64_t frames_ = 0;
};

// The kinds the state features create: the other-player view, and synchronised kinds that
// travel (one of which ends itself at creation) and one that does not.
class View final : public Instance, public PlayerFields {};
class Copy final : public Instance, public SyncedFields {};
class Gone final : public Instance, public SyncedFields {
 public:
  void on_create() override { destroy(); }
};

template <class T>
void add_kind(GameCatalog& catalog, int id, const char* name, bool travels) {
  KindInfo k;
  k.id = KindId(id);
  k.name = name;
  k.travels = travels;
  bind_class<T>(k);
  catalog.kinds.add(std::move(k));
}

struct Stage {
  Assets assets{std::filesystem::temp_directory_path()};
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  Stage() {
    add_kind<View>(catalog, 2, "own", false);
    add_kind<View>(catalog, 3, "other", false);
    // Kind numbers an u8 body and a four-byte body both reach.
    add_kind<Copy>(catalog, 0, "shot", true);
    add_kind<Copy>(catalog, 5, "piece", true);
    add_kind<Gone>(catalog, 6, "gone", true);
    add_kind<Copy>(catalog, 4, "local", false);
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuietHost host;
  test::NullLink link(true);
  test::NullWindows windows;
  static Stage stage;  // kinds and assets only; each input starts with no instances
  for (const int kind : {0, 2, 3, 4, 5})
    stage.engine->destroy_all(KindId(kind));
  Client client(ClientPorts{host, link, windows, stage.engine.get()}, ServiceSettings{});
  client.callbacks.orv_script_set_p2p(42);
  client.callbacks.orv_script_set_kick(42);
  client.orv_init(KindId(1));
  client.orv_settings(1, 1, KindId(2), KindId(3));
  client.orv_network(LinkEvent::connected, {});
  // Logged in, so that the sends of every feature run too; with an own player object, a data
  // block waiting for its bytes and a synchronised instance of each kind of its own. The
  // service accepts the connection (a frame of id 1 alone), then answers the login with status 1
  // (a frame of two bytes: id 2 and the status), and leaves no partial frame behind.
  client.orv_network(LinkEvent::data, wire::Bytes("\x02\x01", 2));
  client.login.orv_login_set_username("fuzz");
  client.login.orv_login_execute(-1);
  client.orv_network(LinkEvent::data, wire::Bytes("\x04\x02\x01", 3));
  client.orv_step();
  // Inputs fuzzed from any other start would never reach what only a logged-in client does, and
  // a partial frame left over would take each input's first bytes as its own.
  if (!client.login.orv_info_isloggedin() || client.receiver.held() != 0) {
    std::fputs("the fuzzed client does not start logged in with every frame whole\n", stderr);
    std::abort();
  }
  stage.engine->create(KindId(2), 10, 10);
  client.data_blocks.orv_bdb_open(1, true, 42);
  for (const int kind : {1, 3, 7}) {
    Instance* mine = stage.engine->create(KindId(5), 20, 20);
    client.instances.orv_instance_sync(mine->handle(), kind, {Value("x"), Value("image_alpha")});
  }
  // The first byte of each chunk says how long the chunk is.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  try {
    while (pos < bytes.size()) {
      const std::size_t n = static_cast<unsigned char>(bytes[pos++]) + 1;
      client.orv_network(LinkEvent::data, bytes.substr(pos, n));
      pos += n;
      client.login.orv_login_player_has_account("name");
      client.orv_step();
      host.tick();
    }
  } catch (const FatalGameError&) {
    // The service's fatal text ends the game: a normal outcome.
  }
  return 0;
}
