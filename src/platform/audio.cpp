/*
 * Starts sounds on the device and keeps a voice for each one accepted, with its own gain, priority
 * and emitter. Both play and play_on go through start, which loads a sound on first use, gets gain
 * and pan from placement and may stop a less important voice. The emitter and listener setters
 * only store their values; update carries them to the device, so moving sounds are heard in the
 * right place only if it keeps running.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cmath>

namespace cf {

Audio::Audio(AudioDevice& device, const Assets& assets) : device_(device), assets_(assets) {}

const Audio::Emitter* Audio::emitter(EmitterId e) const {
  // Null covers a number out of range as well as a freed slot, so callers may index emitters_ once
  // this has returned an emitter.
  if (!e.valid() || static_cast<std::size_t>(e.value) >= emitters_.size()) return nullptr;
  const Emitter& em = emitters_[static_cast<std::size_t>(e.value)];
  return em.used ? &em : nullptr;
}

void Audio::forget_finished() {
  std::erase_if(voices_, [&](const Voice& v) { return !device_.playing(v.id); });
}

std::pair<double, double> Audio::placement(const Voice& v) const {
  const Emitter* em = emitter(v.emitter);
  if (em == nullptr) return {v.gain, 0};
  double dx = em->position.x - listener_.x, dy = em->position.y - listener_.y;
  double d = std::hypot(dx, dy);
  // Full gain up to reference, then a straight fall: with 100 and 1000, a distance of 550 gives 1
  // - 450 / 900 = 0.5.
  double falloff = 1;
  if (d >= em->max_distance)
    falloff = 0;
  else if (d > em->reference && em->max_distance > em->reference)
    falloff = 1 - (d - em->reference) / (em->max_distance - em->reference);
  // At least 1, so that a max_distance of 0 does not divide by zero.
  double reach = std::max(1.0, em->max_distance);
  // The offset is projected on the listener's right: 550 to the right with a reach of 1000 pans to
  // 0.55.
  double pan = std::clamp((dx * right_x_ + dy * right_y_) / reach, -1.0, 1.0);
  return {v.gain * falloff, pan};
}

bool Audio::replace(SoundId s, const std::filesystem::path& file) {
  if (assets_.sound(s) == nullptr) return false;
  stop_all(s);
  if (!device_.load(s, file)) return false;
  // Marked as loaded so that start does not load the asset's own file over the replacement.
  if (std::find(loaded_.begin(), loaded_.end(), s) == loaded_.end()) loaded_.push_back(s);
  failed_.erase(std::remove(failed_.begin(), failed_.end(), s), failed_.end());
  return true;
}

SoundHandle Audio::start(SoundId s, int priority, bool loop, EmitterId e) {
  const SoundDef* def = assets_.sound(s);
  if (def == nullptr) return {};
  // A sound is loaded on its first start only. A failure is kept in failed_, and later starts
  // return an invalid handle until replace succeeds.
  if (std::find(loaded_.begin(), loaded_.end(), s) == loaded_.end()) {
    loaded_.push_back(s);
    if (!device_.load(s, assets_.sound_file(*def))) failed_.push_back(s);
  }
  // Recorded ahead of the failure check, so a sound that could not load still appears, with gain 1
  // and pan 0.
  recorded_.push_back({s, loop, priority, 1, 0});
  if (std::find(failed_.begin(), failed_.end(), s) != failed_.end()) return {};
  Voice v{-1, s, priority, e, 1};
  auto [gain, pan] = placement(v);
  recorded_.back().gain = gain;
  recorded_.back().pan = pan;
  v.id = device_.play(s, loop, gain, pan);
  if (v.id < 0) {
    // Every channel is busy: the least important voice below this one makes room.
    forget_finished();
    auto lowest =
        std::min_element(voices_.begin(), voices_.end(),
                         [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
    // Only a strictly lower priority gives way: a new sound of 5 displaces a 3 but not another 5.
    // Among equals min_element picks the first, which started earliest.
    if (lowest == voices_.end() || lowest->priority >= priority) return {};
    device_.stop(lowest->id);
    voices_.erase(lowest);
    v.id = device_.play(s, loop, gain, pan);
    if (v.id < 0) return {};
  }
  voices_.push_back(v);
  return SoundHandle{v.id};
}

SoundHandle Audio::play(SoundId s, int priority, bool loop) {
  return start(s, priority, loop, {});
}

SoundHandle Audio::play_on(EmitterId e, SoundId s, int priority, bool loop) {
  if (emitter(e) == nullptr) return {};
  return start(s, priority, loop, e);
}

void Audio::stop(SoundHandle h) {
  if (!h.valid()) return;
  device_.stop(h.value);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == h.value; });
}

void Audio::stop_all(SoundId s) {
  for (const Voice& v : voices_)
    if (v.sound == s) device_.stop(v.id);
  std::erase_if(voices_, [&](const Voice& v) { return v.sound == s; });
}

bool Audio::is_playing(SoundId s) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.sound == s && device_.playing(v.id); });
}

void Audio::set_gain(SoundHandle h, double gain) {
  for (Voice& v : voices_) {
    if (v.id != h.value) continue;
    // The voice keeps its gain without the falloff, so that update can work out the placement
    // afresh each time.
    v.gain = std::clamp(gain, 0.0, 1.0);
    auto [g, pan] = placement(v);
    device_.set_voice(v.id, g, pan);
  }
}

void Audio::set_master_gain(double gain) {
  master_ = std::clamp(gain, 0.0, 1.0);
  device_.set_master_gain(master_);
}

EmitterId Audio::emitter_create() {
  for (std::size_t i = 0; i < emitters_.size(); ++i) {
    if (emitters_[i].used) continue;
    // A freed slot is used again under the same number, so its position and distances go back to
    // the defaults.
    emitters_[i] = {true, {}, 100, 1000};
    return EmitterId(static_cast<int>(i));
  }
  emitters_.push_back({true, {}, 100, 1000});
  return EmitterId(static_cast<int>(emitters_.size() - 1));
}

void Audio::emitter_free(EmitterId e) {
  if (emitter(e) == nullptr) return;
  // The emitter's voices end with it; left alive, they would follow whichever emitter takes the
  // slot next.
  for (const Voice& v : voices_)
    if (v.emitter == e) device_.stop(v.id);
  std::erase_if(voices_, [&](const Voice& v) { return v.emitter == e; });
  emitters_[static_cast<std::size_t>(e.value)].used = false;
}

void Audio::emitter_position(EmitterId e, double x, double y) {
  if (emitter(e) == nullptr) return;
  emitters_[static_cast<std::size_t>(e.value)].position = {x, y};
}

void Audio::emitter_falloff(EmitterId e, double reference, double max_distance) {
  if (emitter(e) == nullptr) return;
  auto& em = emitters_[static_cast<std::size_t>(e.value)];
  em.reference = reference;
  em.max_distance = max_distance;
}

void Audio::listener_position(double x, double y, double /*z*/) {
  listener_ = {x, y};
}

void Audio::listener_orientation(double look_x, double look_y, double look_z, double up_x,
                                 double up_y, double up_z) {
  // The listener's right is up x look, seen in the room's plane.
  double rx = up_y * look_z - up_z * look_y;
  double ry = up_z * look_x - up_x * look_z;
  double len = std::hypot(rx, ry);
  // Look and up are parallel, or their cross product points straight out of the plane: there is no
  // direction to normalise, so the previous right stays.
  if (len < 1e-9) return;
  right_x_ = rx / len;
  right_y_ = ry / len;
}

void Audio::update() {
  forget_finished();
  for (const Voice& v : voices_) {
    // Without an emitter, gain and pan do not depend on the listener, so what start or set_gain
    // sent still holds.
    if (!v.emitter.valid()) continue;
    auto [gain, pan] = placement(v);
    device_.set_voice(v.id, gain, pan);
  }
}

}  // namespace cf
