/*
 * Turns a position into the fewest fields its changed values need, and back. The mask carries
 * three two-bit forms: x in bits 5-4, y in bits 3-2 and motion in bits 1-0. Writing sends the
 * coordinates first and the motion last, and reading follows the same order. Some forms carry more
 * than the value that changed, so the reader replaces those values too.
 */
#include "service/wire/position_message.h"

#include <cmath>

#include "service/wire/packed_motion.h"

namespace cf::wire {

namespace {

bool in(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return v >= lo && v <= hi;
}

// Bits 5-2 of the mask and the position fields.
int write_xy(Writer& w, int changed, std::int64_t x, std::int64_t y) {
  const bool cx = (changed & position_bit::kX) != 0;
  const bool cy = (changed & position_bit::kY) != 0;
  // The origin has a form without bytes, used whatever changed; the reader then sets both
  // coordinates to 0.
  if (x == 0 && y == 0) return 3 << 4 | 3 << 2;
  if (cx && cy) {
    if (in(x, 0, 255) && in(y, 0, 255)) {
      w.u8(static_cast<std::uint8_t>(x));
      w.u8(static_cast<std::uint8_t>(y));
      return 3 << 4 | 1 << 2;
    }
    // Even pairs up to 510 travel halved: 300 and 200 become 150 and 100, two bytes instead of
    // three.
    if (in(x, 0, 510) && in(y, 0, 510) && x % 2 == 0 && y % 2 == 0) {
      w.u8(static_cast<std::uint8_t>(x / 2));
      w.u8(static_cast<std::uint8_t>(y / 2));
      return 3 << 4 | 2 << 2;
    }
    if (in(x, 0, 4095) && in(y, 0, 4095)) {
      write_xy24(w, x, y);
      return 3 << 4;
    }
    if (in(x, 0, 65535) && in(y, 0, 65535)) {
      w.u16(static_cast<std::uint16_t>(x));
      w.u16(static_cast<std::uint16_t>(y));
      return 1 << 4 | 1 << 2;
    }
    // Negative or large values end up here. The casts lose nothing because whole() has already
    // held both within s32.
    w.s32(static_cast<std::int32_t>(x));
    w.s32(static_cast<std::int32_t>(y));
    return 2 << 4 | 2 << 2;
  }
  if (cx) {
    if (in(x, 0, 65535)) {
      w.u16(static_cast<std::uint16_t>(x));
      return 1 << 4;
    }
    w.s32(static_cast<std::int32_t>(x));
    return 2 << 4;
  }
  if (cy) {
    // With x form 0, y form 3 means a halved y; together with x form 3 it means the origin.
    if (y % 2 == 0 && y >= 0 && y < 510) {
      w.u8(static_cast<std::uint8_t>(y / 2));
      return 3 << 2;
    }
    if (in(y, 0, 65535)) {
      w.u16(static_cast<std::uint16_t>(y));
      return 1 << 2;
    }
    w.s32(static_cast<std::int32_t>(y));
    return 2 << 2;
  }
  return 0;
}

int write_motion(Writer& w, int changed, double speed, double direction) {
  const bool cs = (changed & position_bit::kSpeed) != 0;
  const bool cd = (changed & position_bit::kDirection) != 0;
  const bool nibble = on_nibble_direction(direction) && speed >= -8 && speed <= 7;
  if (cd && cs) {
    if (nibble) {
      w.u8(dir_speed_nibbles(speed, direction));
      return 2;
    }
    write_speed_dir24(w, speed, direction);
    return 3;
  }
  if (cd) {
    if (nibble) {
      // This form has no room for direction alone, so the current speed goes along and the reader
      // sets both.
      w.u8(dir_speed_nibbles(speed, direction));
      return 2;
    }
    const double d = std::isfinite(direction) ? direction : 0.0;
    // A turn is split into 256 steps: 90 becomes 64, and -90 becomes -64 & 255 = 192, read back as
    // 270. Form 0 is also returned when no motion changed, so only the presence of this byte tells
    // the two apart.
    w.u8(static_cast<std::uint8_t>(std::lround(d / 1.40625) & 255));
    return 0;
  }
  if (cs) {
    // Speeds travel in eighths offset by 128: 2.5 becomes 148. A NaN fails the comparisons below
    // and takes the 24-bit form, which writes it as 0.
    const double byte = std::round((speed + 16) * 8);
    if (speed >= -16 && byte <= 255) {
      w.u8(static_cast<std::uint8_t>(byte));
      return 1;
    }
    write_speed_dir24(w, speed, direction);
    return 3;
  }
  return 0;
}

void read_xy(Reader& r, int xf, int yf, Position& p) {
  // x form 3 marks the paired encodings, where the y form selects the pair's layout instead of
  // describing y alone.
  if (xf == 3) {
    switch (yf) {
      case 0:
        read_xy24(r, p.x, p.y);
        break;
      case 1:
        p.x = r.u8();
        p.y = r.u8();
        break;
      case 2:
        p.x = r.u8() * 2.0;
        p.y = r.u8() * 2.0;
        break;
      default:
        p.x = p.y = 0;
        break;
    }
    return;
  }
  if (xf == 1) p.x = r.u16();
  if (xf == 2) p.x = r.s32();
  if (yf == 1) p.y = r.u16();
  if (yf == 2) p.y = r.s32();
  if (yf == 3) p.y = r.u8() * 2.0;
}

}  // namespace

std::uint8_t write_position(Writer& w, int changed, const Position& p) {
  // Kept as a separate statement so that the coordinate bytes are written before the motion bytes;
  // operands of one expression have no fixed order.
  const int xy = write_xy(w, changed, whole(p.x), whole(p.y));
  return static_cast<std::uint8_t>(xy | write_motion(w, changed, p.speed, p.direction));
}

void read_position(Reader& r, std::uint8_t mask, Position& p) {
  read_xy(r, (mask >> 4) & 3, (mask >> 2) & 3, p);
  switch (mask & 3) {
    case 0:
      // This looks at what is left in the payload, so the direction byte has to be its last field.
      if (r.remaining() > 0) p.direction = r.u8() * 1.40625;
      break;
    case 1:
      p.speed = (r.u8() - 128) / 8.0;
      break;
    case 2: {
      const SpeedDirection sd = read_dir_speed_nibbles(r.u8());
      p.speed = sd.speed;
      p.direction = sd.direction;
      break;
    }
    default: {
      const SpeedDirection sd = read_speed_dir24(r);
      p.speed = sd.speed;
      p.direction = sd.direction;
      break;
    }
  }
}

}  // namespace cf::wire
