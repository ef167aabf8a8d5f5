#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace cf {

// Time that moves only when told: one frame is exactly 1/30 s.
class VirtualClock final : public Clock {
 public:
  std::int64_t millis() const override { return frames_ * 1000 / kFramesPerSecond; }
  std::int64_t micros() const override { return frames_ * 1000000 / kFramesPerSecond; }
  void advance_frame() { ++frames_; }

 private:
  static constexpr std::int64_t kFramesPerSecond = 30;
  std::int64_t frames_ = 0;
};

}  // namespace cf
