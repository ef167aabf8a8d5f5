#pragma once
// Audio: one-shot and looped sounds with a priority, a master gain, and positional emitters heard
// from a listener. With no sound device the game plays on in silence.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/base/geometry.h"
#include "platform/base/ids.h"

namespace cf {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool load(SoundId id, const std::filesystem::path& file) = 0;
  // Starts a sound; gain 0..1, pan -1 (left) .. 1 (right). Returns -1 when it cannot play.
  virtual std::int64_t play(SoundId id, bool loop, double gain, double pan) = 0;
  virtual void stop(std::int64_t voice) = 0;
  virtual void set_voice(std::int64_t voice, double gain, double pan) = 0;
  virtual bool playing(std::int64_t voice) const = 0;
  virtual void set_master_gain(double gain) = 0;
};

// What the headless backend keeps of every sound started.
struct SoundRecord {
  SoundId sound;
  bool loop = false;
  int priority = 0;
  double gain = 1;
  double pan = 0;
};

class Audio {
 public:
  Audio(AudioDevice& device, const Assets& assets);

  SoundHandle play(SoundId s, int priority, bool loop);
  void stop(SoundHandle h);
  void stop_all(SoundId s);
  bool is_playing(SoundId s) const;
  // The sound takes its data from another file; its voices stop. False, with the sound as it
  // was, when the sound or the file cannot serve.
  bool replace(SoundId s, const std::filesystem::path& file);
  void set_gain(SoundHandle h, double gain);
  void set_master_gain(double gain);
  double master_gain() const { return master_; }

  EmitterId emitter_create();
  void emitter_free(EmitterId e);
  void emitter_position(EmitterId e, double x, double y);
  // Gain falls from 1 at `reference` to 0 at `max_distance`.
  void emitter_falloff(EmitterId e, double reference, double max_distance);
  SoundHandle play_on(EmitterId e, SoundId s, int priority, bool loop);
  void listener_position(double x, double y, double z);
  void listener_orientation(double look_x, double look_y, double look_z, double up_x, double up_y,
                            double up_z);

  // Re-pans and re-gains emitter voices; run by the engine once a frame.
  void update();

  const std::vector<SoundRecord>& recorded() const { return recorded_; }
  void clear_recorded() { recorded_.clear(); }

 private:
  struct Voice {
    std::int64_t id = -1;
    SoundId sound;
    int priority = 0;
    EmitterId emitter;
    double gain = 1;  // the sound's own gain, before the emitter's falloff
  };
  struct Emitter {
    bool used = false;
    Vec2 position;
    double reference = 100, max_distance = 1000;
  };
  SoundHandle start(SoundId s, int priority, bool loop, EmitterId e);
  // Gain and pan of a voice heard from the listener.
  std::pair<double, double> placement(const Voice& v) const;
  const Emitter* emitter(EmitterId e) const;
  void forget_finished();

  AudioDevice& device_;
  const Assets& assets_;
  double master_ = 1;
  std::vector<SoundRecord> recorded_;
  std::vector<Voice> voices_;
  std::vector<Emitter> emitters_;
  std::vector<SoundId> loaded_;  // tried once each
  std::vector<SoundId> failed_;
  Vec2 listener_;
  double right_x_ = 1, right_y_ = 0;  // the listener's right, from its orientation
};

}  // namespace cf
