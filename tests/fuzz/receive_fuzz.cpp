// Feeds arbitrary bytes to a connected client in chunks, one step after each: the receive path
// must never read outside a frame, crash or hang, whatever the service sends.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/dialogs.h"
#include "service/client.h"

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

class NullLink final : public Link {
 public:
  void open(std::string_view, std::uint16_t, int) override {}
  std::optional<std::size_t> write(wire::BytesView bytes) override { return bytes.size() / 2 + 1; }
  void close() override {}
};

class NullWindows final : public Windows {
 public:
  void start_layout_engine() override {}
  void set_area(double, double, double, double) override {}
  void step() override {}
  void draw() override {}
  void show_message(std::string_view) override {}
  void login_result(int) override {}
  void register_result(int) override {}
  void append_chat(ChatLine) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuietHost host;
  NullLink link;
  NullWindows windows;
  Client client(ClientPorts{host, link, windows}, ServiceSettings{});
  client.callbacks.orv_script_set_p2p(42);
  client.callbacks.orv_script_set_kick(42);
  client.orv_init(KindId(1));
  client.orv_settings(1, 1, KindId(2), KindId(3));
  client.orv_network(LinkEvent::connected, {});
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
