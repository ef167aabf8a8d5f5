#include "service/engine_host.h"

#include <algorithm>

namespace cf::service {

namespace {
// The engine numbers its resources below this; the service's resource requests look no further.
constexpr std::int32_t kResourceLimit = 1000;
}  // namespace

bool EngineHost::kind_persistent(KindId kind) const {
  const KindInfo* info = engine_.kinds().find(kind);
  return info != nullptr && info->persistent;
}

void EngineHost::make_persistent(KindId kind) {
  // Kinds are fixed for the build; the game declares the other-player kind persistent.
  if (!kind_persistent(kind)) {
    engine_.log().debug("The other-player kind " + std::to_string(kind.value) +
                        " should be persistent");
  }
}

void EngineHost::goto_previous_room() {
  const auto& order = engine_.assets().room_order();
  const auto it = std::find(order.begin(), order.end(), engine_.room().id);
  if (it != order.end() && it != order.begin()) engine_.goto_room(*(it - 1));
}

void EngineHost::stop_all_sounds() {
  for (std::int32_t i = 0; i < kResourceLimit; ++i) {
    if (sound_exists(SoundId(i))) engine_.audio().stop_all(SoundId(i));
  }
}

}  // namespace cf::service
