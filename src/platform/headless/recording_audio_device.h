#pragma once
// An audio device that plays nothing and keeps every voice it was asked for. A voice plays until
// it is stopped.
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

namespace cf {

class RecordingAudioDevice final : public AudioDevice {
 public:
  struct VoiceState {
    SoundId sound;
    bool loop = false;
    double gain = 1, pan = 0;
    bool playing = true;
  };
  bool load(SoundId id, const std::filesystem::path& file) override;
  std::int64_t play(SoundId id, bool loop, double gain, double pan) override;
  void stop(std::int64_t voice) override;
  void set_voice(std::int64_t voice, double gain, double pan) override;
  bool playing(std::int64_t voice) const override;
  void set_master_gain(double gain) override { master_ = gain; }

  double master_gain() const { return master_; }
  const VoiceState* voice(std::int64_t id) const;
  // Voices beyond this many at once fail to start (0: no limit).
  void set_channels(int n) { channels_ = n; }

 private:
  std::unordered_map<std::int64_t, VoiceState> voices_;
  std::int64_t next_ = 0;
  // Voices still playing, kept as they change: a long headless run keeps every voice it made.
  int busy_ = 0;
  double master_ = 1;
  int channels_ = 0;
};

}  // namespace cf
