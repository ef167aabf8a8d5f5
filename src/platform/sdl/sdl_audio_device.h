#pragma once
// The sound device over the mixer. With no sound device the game plays on in silence: sounds
// load and every play answers -1.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace cf {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool load(SoundId id, const std::filesystem::path& file) override;
  std::int64_t play(SoundId id, bool loop, double gain, double pan) override;
  void stop(std::int64_t voice) override;
  void set_voice(std::int64_t voice, double gain, double pan) override;
  bool playing(std::int64_t voice) const override;
  void set_master_gain(double gain) override;
  bool open() const { return open_; }

 private:
  // The mixer channel of a voice that is still the one started, or -1.
  int channel_of(std::int64_t voice) const;
  bool open_ = false;
  std::unordered_map<SoundId, Mix_Chunk*> chunks_;
  std::vector<std::int64_t> voices_;  // per channel: the voice last started on it
  std::int64_t next_voice_ = 0;
};

}  // namespace cf
