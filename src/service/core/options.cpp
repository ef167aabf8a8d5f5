/*
 * Checks and stores the values the game passes as options, which other code reads through the
 * getters; a refused value leaves the earlier one in place.
 */
#include "service/core/options.h"

#include "service/core/whole_number.h"
namespace cf::service {

void ClientOptions::orv_message_reporting(const Value& mask) {
  if (!mask.is_number()) {
    errors_.error(
        "server_message_reporting: Expected the first argument to be a real, but found a string");
    return;
  }
  // NaN becomes 0, a mask without bits, which hides the notices.
  message_reporting_ = clamped_whole(mask.number());
}

// Both values must be numbers before either is stored, so the pair never changes by half.
void ClientOptions::orv_optimize_variables(const Value& sprite, const Value& image_index) {
  if (!sprite.is_number() || !image_index.is_number()) {
    errors_.error(
        "server_optimize_variables: Expected all arguments to be reals, but found one or more "
        "strings.");
    return;
  }
  sync_sprite_ = sprite.number();
  sync_imageindex_ = image_index.number();
}

int ClientOptions::sound_replace(Host& host, SoundId sound, const std::filesystem::path& file,
                                 int /*kind*/, int /*preload*/) {
  return host.replace_sound(sound, file) ? 1 : 0;
}

void ClientOptions::orv_optimize_set_sendspeed(int preset) {
  constexpr double kIntervals[] = {1000000.0 / 30, 1000000.0 / 15, 50000, 200000, 1000000};
  // The bounds match the five table entries; preset 3, for example, sets 200000.
  if (preset < 0 || preset > 4) return;
  timer_threshold_ = kIntervals[preset];
}

}  // namespace cf::service
