/*
 * Packs a synchronisation into as few bytes as its values allow and unpacks it again. The wire
 * order is the sync id (not for one-time), a flags byte, the object, the position, speed with
 * direction, an optional count and the variables. The flags byte says which form each later field
 * takes, so write_xy and read_xy, like the two body functions, must change together. The message
 * id carries the kind, which the reader has to be given.
 */
#include "service/state/sync_body.h"

#include <cmath>

#include "service/state/motion_maths.h"
#include "service/wire/message_ids.h"
#include "service/wire/packed_motion.h"
#include "service/wire/variable.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

bool in(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return v >= lo && v <= hi;
}

// Bits 7-4 of the flags, and the position fields into `fields`.
int write_xy(wire::Writer& w, std::int64_t x, std::int64_t y) {
  // xf = 3 marks the forms that treat x and y as a pair; yf then picks one of four. Two zeros need
  // no bytes beyond the flags.
  if (x == 0 && y == 0) return 3 << 6;
  if (x == y && in(x, 0, 65535)) {
    w.u16(static_cast<std::uint16_t>(x));
    return 3 << 6 | 1 << 4;
  }
  // Two 12-bit values share three bytes. An even value up to 510 is left out, because halved it
  // fits one byte: 300 and 400 take two bytes below instead of three.
  if (in(x, 255, 4095) && in(y, 255, 4095) && (x % 2 != 0 || x > 510) && (y % 2 != 0 || y > 510)) {
    wire::write_xy24(w, x, y);
    return 3 << 6 | 2 << 4;
  }
  // The separate x forms reach only 0 to 65535, so any other x sends both coordinates in four
  // bytes each.
  if (x > 65535 || x < 0) {
    w.s32(static_cast<std::int32_t>(x));
    w.s32(static_cast<std::int32_t>(y));
    return 3 << 6 | 3 << 4;
  }
  // x is within 0 to 65535 from here on, so xf never becomes 3 and cannot be mistaken for a pair
  // form. As an example, x = 300 and y = -5 send the byte 150 and an s32, with flags 1 << 6 | 3 <<
  // 4 = 112.
  int xf = 2;
  if (in(x, 0, 255)) {
    xf = 0;
    w.u8(static_cast<std::uint8_t>(x));
  } else if (x % 2 == 0 && x <= 510) {
    xf = 1;
    w.u8(static_cast<std::uint8_t>(x / 2));
  } else {
    w.u16(static_cast<std::uint16_t>(x));
  }
  int yf = 3;
  if (in(y, 0, 255)) {
    yf = 0;
    w.u8(static_cast<std::uint8_t>(y));
  } else if (y % 2 == 0 && in(y, 0, 510)) {
    // Unlike x, y may still be negative here, so the range needs its lower bound.
    yf = 1;
    w.u8(static_cast<std::uint8_t>(y / 2));
  } else if (in(y, 0, 65535)) {
    yf = 2;
    w.u16(static_cast<std::uint16_t>(y));
  } else {
    w.s32(static_cast<std::int32_t>(y));
  }
  return xf << 6 | yf << 4;
}

// Mirrors write_xy: x is read before y, and a halved byte is doubled again.
void read_xy(wire::Reader& r, int xf, int yf, double& x, double& y) {
  if (xf == 3) {
    switch (yf) {
      case 0:
        x = y = 0;
        break;
      case 1:
        x = y = r.u16();
        break;
      case 2:
        wire::read_xy24(r, x, y);
        break;
      default:
        x = r.s32();
        y = r.s32();
        break;
    }
    return;
  }
  x = xf == 0 ? r.u8() : xf == 1 ? r.u8() * 2.0 : r.u16();
  switch (yf) {
    case 0:
      y = r.u8();
      break;
    case 1:
      y = r.u8() * 2.0;
      break;
    case 2:
      y = r.u16();
      break;
    default:
      y = r.s32();
      break;
  }
}

}  // namespace

std::uint8_t sync_message_id(SyncKind kind, bool variant) {
  switch (kind) {
    case SyncKind::onetime:
      return variant ? msg::kSyncOnetimeLast : msg::kSyncOnetimeFirst;
    case SyncKind::extended:
      return variant ? msg::kSyncExtendedAlt : msg::kSyncExtended;
    default:
      return variant ? msg::kSyncFullLast : msg::kSyncFullFirst;
  }
}

// Undoes sync_message_id but drops the variant. The extended ids are not neighbours, so ids are
// compared one by one and not as a range.
std::optional<SyncKind> sync_kind_of(std::uint8_t id) {
  if (id == msg::kSyncOnetimeFirst || id == msg::kSyncOnetimeLast) return SyncKind::onetime;
  if (id == msg::kSyncExtended || id == msg::kSyncExtendedAlt) return SyncKind::extended;
  if (id == msg::kSyncFullFirst || id == msg::kSyncFullLast) return SyncKind::full;
  return std::nullopt;
}

void write_sync_body(Outgoing& out, const SyncBody& body) {
  wire::Writer& w = out.payload;
  if (body.kind != SyncKind::onetime) w.u16(body.id.wire());
  // The flags byte goes out first but is known only after the forms are chosen, so the fields wait
  // in a buffer of their own.
  wire::Bytes fields;
  wire::Writer fw(fields);
  int flags = write_xy(fw, wire::whole(body.x), wire::whole(body.y));
  if (body.object > 255 || body.object < 0) {
    flags |= 8;
    fw.s32(static_cast<std::int32_t>(body.object));
  }
  // Unlike the position message, the body rounds the doubled direction before it asks whether the
  // nibble holds it, so a direction near a step of 22.5 degrees travels in the one byte.
  const bool nibble = wire::on_nibble_direction(std::round(body.direction * 2) / 2) &&
                      body.speed >= -8 && body.speed <= 7;
  // Bit 2 announces the longer speed and direction form.
  if (!nibble) flags |= 4;
  const std::size_t n = body.variables.size();
  // Zero to two variables are counted in the flags alone; 3 means that a count byte follows, even
  // for exactly three. An object of 300 at 0, 0 with direction 90, speed 0 and one variable gives
  // 192 + 8 + 1 = 201.
  flags |= n < 3 ? static_cast<int>(n) : 3;
  w.u8(static_cast<std::uint8_t>(flags));
  // The four object bytes were written last into the buffer but precede the position on the wire,
  // so they are cut from its end and sent first.
  if ((flags & 8) != 0) {
    w.chars(fields.substr(fields.size() - 4));
    fields.resize(fields.size() - 4);
  } else {
    w.u8(static_cast<std::uint8_t>(body.object));
  }
  w.chars(fields);
  if (nibble) {
    w.u8(wire::dir_speed_nibbles(body.speed, body.direction));
  } else {
    wire::write_speed_dir24(w, body.speed, body.direction);
  }
  if (n >= 3) w.u8(static_cast<std::uint8_t>(n));
  for (const SyncVariable& v : body.variables) {
    wire::write_variable(w, out.send_buffer, out.slots.out(wire::VariableKind::sync_body), v.name,
                         v.value, v.precision);
  }
}

SyncBody read_sync_body(wire::Reader& r, SyncKind kind, const wire::NameSlotTable& names) {
  SyncBody b;
  b.kind = kind;
  if (kind != SyncKind::onetime) b.id = SyncId::from_wire(r.u16());
  const std::uint8_t flags = r.u8();
  b.object = (flags & 8) != 0 ? static_cast<std::int64_t>(r.u32()) : r.u8();
  read_xy(r, flags >> 6, (flags >> 4) & 3, b.x, b.y);
  const wire::SpeedDirection sd =
      (flags & 4) != 0 ? wire::read_speed_dir24(r) : wire::read_dir_speed_nibbles(r.u8());
  b.speed = sd.speed;
  b.direction = sd.direction;
  const int count = (flags & 3) == 3 ? r.u8() : (flags & 3);
  // A failed read ends the loop, so a large count in a short message does not add that many
  // variables. The body is returned all the same, and the caller has to check the reader.
  for (int i = 0; i < count && r.ok(); ++i) {
    wire::Variable v = wire::read_variable(r, names, wire::VariableKind::sync_body);
    // Precision does not travel; a received variable gets 0.01.
    b.variables.push_back(SyncVariable{std::move(v.name), std::move(v.value), 0.01});
  }
  return b;
}

}  // namespace cf::service
