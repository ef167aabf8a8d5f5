#pragma once
#include <cstdint>

namespace cf {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t millis() const = 0;  // since start
  virtual std::int64_t micros() const = 0;
};

}  // namespace cf
