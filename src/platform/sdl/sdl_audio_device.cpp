/*
 * Plays loaded sounds on a fixed set of mixer channels and hands out voice numbers that go stale
 * once their channel is reused. The constructor decides whether there is a device; without one,
 * the other methods do nothing or give a neutral answer. `play` records the voice on its channel,
 * and later calls go through `channel_of`, which checks that record.
 */
#include "platform/sdl/sdl_audio_device.h"
#include "platform/base/path_text.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace cf {
namespace {

constexpr int kChannels = 32;

int volume(double gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Lowers only the side away from the pan: 0.5 gives left 128 and right 255, and -1 gives 255 and
// 0.
void pan_channel(int channel, double pan) {
  double p = std::clamp(pan, -1.0, 1.0);
  // Equal power: the centre keeps both sides at full.
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + p)));
  Mix_SetPanning(channel, left, right);
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  voices_.assign(kChannels, -1);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Channels stop before their chunks are freed, and the chunks go while the mixer is still open.
  if (open_) Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_)
    Mix_FreeChunk(chunk);
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlAudioDevice::load(SoundId id, const std::filesystem::path& file) {
  if (!open_) return true;  // silence needs no data
  Mix_Chunk* chunk = Mix_LoadWAV(path_utf8(file).c_str());
  if (chunk == nullptr) return false;
  // The old chunk is freed only after the new one has loaded, so a failed reload keeps the earlier
  // sound.
  if (auto it = chunks_.find(id); it != chunks_.end()) Mix_FreeChunk(it->second);
  chunks_[id] = chunk;
  return true;
}

std::int64_t SdlAudioDevice::play(SoundId id, bool loop, double gain, double pan) {
  if (!open_) return -1;
  auto it = chunks_.find(id);
  if (it == chunks_.end()) return -1;
  int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  Mix_Volume(channel, volume(gain));
  pan_channel(channel, pan);
  // The low 8 bits hold the channel and the rest a running count: count 3 on channel 5 gives 773.
  // This needs kChannels to stay at 256 or below.
  std::int64_t voice = (next_voice_++ << 8) | channel;
  voices_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

// A voice that has ended still maps to its channel until another play takes it, which is why
// `playing` also asks the mixer.
int SdlAudioDevice::channel_of(std::int64_t voice) const {
  if (!open_ || voice < 0) return -1;
  auto channel = static_cast<int>(voice & 0xFF);
  if (channel >= kChannels || voices_[static_cast<std::size_t>(channel)] != voice) return -1;
  return channel;
}

void SdlAudioDevice::stop(std::int64_t voice) {
  if (int c = channel_of(voice); c >= 0) Mix_HaltChannel(c);
}

void SdlAudioDevice::set_voice(std::int64_t voice, double gain, double pan) {
  int c = channel_of(voice);
  if (c < 0) return;
  Mix_Volume(c, volume(gain));
  pan_channel(c, pan);
}

bool SdlAudioDevice::playing(std::int64_t voice) const {
  int c = channel_of(voice);
  return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioDevice::set_master_gain(double gain) {
  if (open_) Mix_MasterVolume(volume(gain));
}

}  // namespace cf
