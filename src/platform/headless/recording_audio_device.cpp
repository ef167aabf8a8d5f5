/*
 * Hands out voice numbers and keeps one record per voice, which can still be looked up after the
 * voice has stopped.
 */
#include "platform/headless/recording_audio_device.h"

namespace cf {

bool RecordingAudioDevice::load(SoundId /*id*/, const std::filesystem::path& /*file*/) {
  return true;
}

std::int64_t RecordingAudioDevice::play(SoundId id, bool loop, double gain, double pan) {
  // A refused start uses up no number and leaves no record: with two channels and two voices
  // playing, a third call gives -1.
  if (channels_ > 0 && busy_ >= channels_) return -1;
  std::int64_t v = next_++;
  voices_[v] = {id, loop, gain, pan, true};
  ++busy_;
  return v;
}

void RecordingAudioDevice::stop(std::int64_t voice) {
  auto it = voices_.find(voice);
  // A second stop of one voice must not lower busy_ again, or the channel limit would admit too
  // many.
  if (it == voices_.end() || !it->second.playing) return;
  it->second.playing = false;
  --busy_;
}

void RecordingAudioDevice::set_voice(std::int64_t voice, double gain, double pan) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.gain = gain;
  it->second.pan = pan;
}

bool RecordingAudioDevice::playing(std::int64_t voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

const RecordingAudioDevice::VoiceState* RecordingAudioDevice::voice(std::int64_t id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace cf
