/*
 * Answers the client's Host calls by forwarding them to the running Engine: its clock, log,
 * dialogs, scripts, rooms, audio and drawing. Its own state is only the debug flag and the
 * resource folder, both set at construction. The few calls that need more than one step are
 * defined in the source file.
 */
#pragma once
// The client's Host over the running engine.
#include <filesystem>
#include <utility>

#include "platform/engine.h"
#include "service/core/host.h"

namespace cf::service {

// The engine is held by reference and not owned, so it must outlive this object.
class EngineHost final : public Host {
 public:
  EngineHost(Engine& engine, bool debug_mode, std::filesystem::path resource_folder = {})
      : engine_(engine), debug_mode_(debug_mode), resource_folder_(std::move(resource_folder)) {}

  std::int64_t millis() const override { return engine_.clock().millis(); }
  std::int64_t micros() const override { return engine_.clock().micros(); }
  int frame_rate() const override { return kStepsPerSecond; }
  bool debug_mode() const override { return debug_mode_; }
  void debug(std::string_view line) override { engine_.log().debug(line); }
  void error_dialog(std::string_view text) override { engine_.dialogs().error(text, false); }
  // Differs from error_dialog only in the flag handed to the engine's dialog.
  void fatal_dialog(std::string_view text) override { engine_.dialogs().error(text, true); }

  bool script_exists(ScriptId id) const override { return engine_.scripts().exists(id); }
  Value run_script(ScriptId id, const std::vector<Value>& args) override {
    return engine_.scripts().run(id, args);
  }

  bool kind_persistent(KindId kind) const override;
  // Changes nothing in the engine: a kind that is not persistent only gives a debug line.
  void make_persistent(KindId kind) override;
  bool instance_exists(KindId kind) const override { return engine_.exists(kind); }
  void create_instance(KindId kind, double x, double y) override { engine_.create(kind, x, y); }
  void destroy_all(KindId kind) override { engine_.destroy_all(kind); }

  RoomId current_room() const override { return engine_.room().id; }
  bool room_exists(RoomId room) const override { return engine_.room_exists(room); }
  void goto_room(RoomId room) override { engine_.goto_room(room); }
  void goto_next_room() override { engine_.goto_next_room(); }
  // Looks the current room up in the room order; the first room, or one not in the order, stays
  // where it is.
  void goto_previous_room() override;
  void restart_room() override { engine_.restart_room(); }

  // stop_all_sounds relies on this test to skip unused numbers among the ids 0 to 999 it walks.
  bool sound_exists(SoundId sound) const override {
    return engine_.assets().sound(sound) != nullptr;
  }
  void play_sound(SoundId sound, bool loop) override { engine_.audio().play(sound, 0, loop); }
  void stop_sound(SoundId sound) override { engine_.audio().stop_all(sound); }
  void stop_all_sounds() override;

  std::filesystem::path resource_folder() const override { return resource_folder_; }
  bool replace_sprite(SpriteId sprite, const std::filesystem::path& file) override {
    return engine_.draw().replace_sprite(sprite, file);
  }
  bool replace_sound(SoundId sound, const std::filesystem::path& file) override {
    return engine_.audio().replace(sound, file);
  }

 private:
  Engine& engine_;
  bool debug_mode_;
  std::filesystem::path resource_folder_;
};

}  // namespace cf::service
