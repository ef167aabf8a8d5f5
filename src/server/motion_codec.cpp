/*
 * Reads and writes the packed position, speed and direction fields of motion messages. Form bits
 * in a mask or flags byte choose each field's width, so a wrong form shifts whatever follows it.
 * sync_layout keeps no values and only walks such fields to find where they end.
 */
#include "server/motion_codec.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace cf::server {

namespace {
std::uint32_t be24(wire::Reader& r) {
  // Separate statements fix the order of the reads, which operands of one expression would not.
  const std::uint32_t a = r.u8();
  const std::uint32_t b = r.u8();
  return (a << 16) | (b << 8) | r.u8();
}
}  // namespace

void read_speed_dir24(wire::Reader& r, double& speed, double& direction) {
  // The low 12 bits are direction in elevenths of a degree, the high 12 speed in eightieths from
  // -25.6. Thus 0x9403DE gives 990 / 11 = 90 degrees and 2368 / 80 - 25.6 = 4.
  const std::uint32_t v = be24(r);
  direction = static_cast<double>(v % 4096) / 11.0;
  speed = static_cast<double>((v >> 12) % 4096) / 80.0 - 25.6;
}

void write_speed_dir24(wire::Writer& w, double speed, double direction) {
  // The second fmod brings negative angles into range: -90 becomes 270.
  const double dir = std::fmod(std::fmod(direction, 360.0) + 360.0, 360.0);
  const auto d = static_cast<std::uint32_t>(std::lround(dir * 11)) % 4096;
  const auto s =
      static_cast<std::uint32_t>(std::lround((std::clamp(speed, -25.6, 25.5875) + 25.6) * 80));
  const std::uint32_t v = d + 4096 * std::min<std::uint32_t>(s, 4095);
  w.u8(static_cast<std::uint8_t>(v >> 16));
  w.u8(static_cast<std::uint8_t>(v >> 8));
  w.u8(static_cast<std::uint8_t>(v));
}

void read_position_fields(std::uint8_t mask, wire::Reader& r, Position& p) {
  const int x_form = (mask >> 4) & 3;
  const int y_form = (mask >> 2) & 3;
  if (x_form == 3) {
    switch (y_form) {
      case 0: {
        const std::uint32_t v = be24(r);
        p.x = v % 4096;
        p.y = (v >> 12) % 4096;
        break;
      }
      case 1:
        p.x = r.u8();
        p.y = r.u8();
        break;
      case 2:
        p.x = r.u8() * 2;
        p.y = r.u8() * 2;
        break;
      default:
        p.x = 0;
        p.y = 0;
    }
  } else {
    // Form 0 reads nothing and leaves the coordinate as it was.
    if (x_form == 1) p.x = r.u16();
    if (x_form == 2) p.x = r.s32();
    if (y_form == 1) p.y = r.u16();
    if (y_form == 2) p.y = r.s32();
    if (y_form == 3) p.y = r.u8() * 2;
  }
  switch (mask & 3) {
    case 0:
      // The direction byte may be absent at the payload's end; the old direction then stays.
      if (r.remaining() > 0) p.direction = r.u8() * 1.40625;
      break;
    case 1:
      p.speed = (r.u8() - 128) / 8.0;
      break;
    case 2: {
      // Two nibbles: 0x4C is 4 * 22.5 = 90 degrees and 12 - 8 = speed 4.
      const std::uint8_t b = r.u8();
      p.direction = (b >> 4) * 22.5;
      p.speed = (b & 15) - 8;
      break;
    }
    default:
      read_speed_dir24(r, p.speed, p.direction);
  }
}

std::optional<SyncLayout> sync_layout(bool has_sync_id, wire::BytesView payload) {
  wire::Reader r(payload);
  if (has_sync_id) r.u16();
  const std::uint8_t flags = r.u8();
  r.le((flags & 8) ? 4 : 1);
  const int x_form = (flags >> 6) & 3;
  // The form bits sit two places higher here than in read_position_fields.
  const int y_form = (flags >> 4) & 3;
  if (x_form == 3) {
    static constexpr std::size_t kCombined[] = {0, 2, 3, 8};
    r.le(kCombined[y_form] > 4 ? 4 : kCombined[y_form]);
    if (kCombined[y_form] > 4) r.le(4);
  } else {
    static constexpr std::size_t kX[] = {1, 1, 2};
    static constexpr std::size_t kY[] = {1, 1, 2, 4};
    r.le(kX[x_form]);
    r.le(kY[y_form]);
  }
  r.le((flags & 4) ? 3 : 1);
  std::size_t count = flags & 3;
  // 3 means that the count follows in a byte of its own.
  if (count == 3) count = r.u8();
  // One check after the last read covers a payload cut short at an earlier field.
  if (!r.ok()) return std::nullopt;
  return SyncLayout{payload.size() - r.remaining(), count};
}

}  // namespace cf::server
