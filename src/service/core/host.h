#pragma once
// What the client core needs of the engine. The client's owner plugs the engine in; tests plug
// in a scripted host.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/base/ids.h"
#include "platform/base/value.h"

namespace cf::service {

class Host {
 public:
  virtual ~Host() = default;

  virtual std::int64_t millis() const = 0;
  virtual std::int64_t micros() const = 0;
  virtual int frame_rate() const = 0;
  virtual bool debug_mode() const = 0;
  virtual void debug(std::string_view line) = 0;
  virtual void error_dialog(std::string_view text) = 0;
  // Shows the text and ends the game: it throws FatalGameError and does not return.
  virtual void fatal_dialog(std::string_view text) = 0;

  virtual bool script_exists(ScriptId id) const = 0;
  virtual Value run_script(ScriptId id, const std::vector<Value>& args) = 0;

  virtual bool kind_persistent(KindId kind) const = 0;
  virtual void make_persistent(KindId kind) = 0;
  virtual bool instance_exists(KindId kind) const = 0;
  virtual void create_instance(KindId kind, double x, double y) = 0;
  virtual void destroy_all(KindId kind) = 0;

  virtual RoomId current_room() const = 0;
  virtual bool room_exists(RoomId room) const = 0;
  virtual void goto_room(RoomId room) = 0;
  virtual void goto_next_room() = 0;
  virtual void goto_previous_room() = 0;
  virtual void restart_room() = 0;

  virtual bool sound_exists(SoundId sound) const = 0;
  virtual void play_sound(SoundId sound, bool loop) = 0;
  virtual void stop_sound(SoundId sound) = 0;
  virtual void stop_all_sounds() = 0;

  // The game's own folder of the resources the service has it download; empty for none.
  virtual std::filesystem::path resource_folder() const = 0;
  // A sprite or sound takes its data from a file; false when it does not exist or the file
  // cannot serve it, and it keeps what it had.
  virtual bool replace_sprite(SpriteId sprite, const std::filesystem::path& file) = 0;
  virtual bool replace_sound(SoundId sound, const std::filesystem::path& file) = 0;
};

}  // namespace cf::service
