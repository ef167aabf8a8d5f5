#pragma once
// The packed motion fields of the position messages and the synchronisation body, read and written
// alike by the client and the server.
#include <cmath>
#include <cstdint>

#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::wire {

struct SpeedDirection {
  double speed = 0;
  double direction = 0;
};

inline constexpr double kSpeed24Min = -25.6;
inline constexpr double kSpeed24Max = 25.5875;

// A coordinate as the whole number that travels; values beyond s32 are held at its ends.
inline std::int64_t whole(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::round(v);
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483648.0) return -2147483648LL;
  return static_cast<std::int64_t>(r);
}

// speed_dir24: direction in 1/11 degree (low 12 bits), speed in 1/80 from -25.6 (high 12 bits),
// written most significant byte first. The speed is clamped to what the field holds and the
// direction brought into 0 to 360.
void write_speed_dir24(Writer& w, double speed, double direction);
SpeedDirection read_speed_dir24(Reader& r);

// dir_speed_nibbles: whole speeds -8 to 7 (low nibble) and steps of 22.5 degrees (high nibble).
std::uint8_t dir_speed_nibbles(double speed, double direction);
SpeedDirection read_dir_speed_nibbles(std::uint8_t byte);

// 12-bit x in the low bits and 12-bit y in the high bits, most significant byte first.
void write_xy24(Writer& w, std::int64_t x, std::int64_t y);
void read_xy24(Reader& r, double& x, double& y);

// True when the direction is a whole multiple of 22.5 degrees.
bool on_nibble_direction(double direction);

}  // namespace cf::wire
