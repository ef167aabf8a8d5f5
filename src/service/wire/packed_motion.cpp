/*
 * Packs speed with direction, or x with y, into one or three bytes and unpacks them again. The
 * three-byte forms share one big-endian helper pair, and each writer has a reader that undoes its
 * scaling, so both halves must change together. Directions are brought into one turn before
 * scaling; one that is not finite counts as 0.
 */
#include "service/wire/packed_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/base/geometry.h"

namespace cf::wire {

namespace {

void write_u24_be(Writer& w, std::uint32_t v) {
  w.u8(static_cast<std::uint8_t>(v >> 16));
  w.u8(static_cast<std::uint8_t>(v >> 8));
  w.u8(static_cast<std::uint8_t>(v));
}

std::uint32_t read_u24_be(Reader& r) {
  // The first two bytes are read in statements of their own, which fixes their order.
  const std::uint32_t a = r.u8();
  const std::uint32_t b = r.u8();
  return a << 16 | b << 8 | r.u8();
}

double direction_of(double d) {
  return std::isfinite(d) ? wrap_degrees(d) : 0.0;
}

}  // namespace

bool on_nibble_direction(double direction) {
  // Doubling turns 22.5 into 45, so the remainder test works on a whole number.
  const double d = direction_of(direction) * 2;
  return std::fmod(d, 45.0) == 0.0;
}

void write_speed_dir24(Writer& w, double speed, double direction) {
  const double s = std::isfinite(speed) ? std::clamp(speed, kSpeed24Min, kSpeed24Max) : 0.0;
  auto dir = static_cast<std::uint32_t>(std::lround(direction_of(direction) * 11));
  if (dir >= 3960) dir = 0;  // 359.96 and above rounds to the full turn
  // The clamp keeps this within 0 to 4095: 25.5875 gives 4095.
  const auto spd = static_cast<std::uint32_t>(std::lround((s + 25.6) * 80)) & 0xFFFu;
  write_u24_be(w, dir | spd << 12);
}

SpeedDirection read_speed_dir24(Reader& r) {
  const std::uint32_t v = read_u24_be(r);
  return {static_cast<double>((v >> 12) & 0xFFFu) / 80.0 - 25.6,
          static_cast<double>(v & 0xFFFu) / 11.0};
}

std::uint8_t dir_speed_nibbles(double speed, double direction) {
  // Speed 3 and direction 90 give 11 + 16 * 4 = 75. A speed outside -8 to 7 would wrap, so
  // write_motion checks the range first.
  const long s = std::lround(speed + 8) & 15;
  const long d = std::lround(direction_of(direction) / 22.5) & 15;
  return static_cast<std::uint8_t>(s + 16 * d);
}

SpeedDirection read_dir_speed_nibbles(std::uint8_t byte) {
  return {static_cast<double>(byte & 15) - 8, static_cast<double>(byte >> 4) * 22.5};
}

void write_xy24(Writer& w, std::int64_t x, std::int64_t y) {
  write_u24_be(w, static_cast<std::uint32_t>((x & 0xFFF) | (y & 0xFFF) << 12));
}

void read_xy24(Reader& r, double& x, double& y) {
  const std::uint32_t v = read_u24_be(r);
  x = v & 0xFFFu;
  y = (v >> 12) & 0xFFFu;
}

}  // namespace cf::wire
