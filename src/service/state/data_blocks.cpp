/*
 * Keeps byte blocks by id, lets the game read and write typed fields in them at a moving position,
 * and sends changes back to the service. orv_bdb_open only makes the record and asks for the
 * block; the bytes come with the kBdbOpen message, whose handler marks the block opened and queues
 * the game's callback. Reads and writes share the block's one position, so their order matters.
 * Writes that count as changes widen a single range, and orv_bdb_close sends that range in one
 * message.
 */
#include "service/state/data_blocks.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>

#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr double kSameNumber = 0.00001;

// The caller must have checked that `size` bytes lie at `pos`. The default case serves kF64 alone,
// because field_size has already stopped on an unknown type.
double read_at(const wire::Bytes& bytes, std::size_t pos, int type, std::size_t size) {
  wire::Reader r(wire::BytesView(bytes).substr(pos, size));
  switch (type) {
    case bdb::kU8:
      return r.u8();
    case bdb::kU16:
      return r.u16();
    case bdb::kU32:
      return r.u32();
    case bdb::kS8:
      return r.s8();
    case bdb::kS16:
      return r.s16();
    case bdb::kS32:
      return r.s32();
    case bdb::kF32:
      return r.f32();
    default:
      return r.f64();
  }
}

wire::Bytes encode(int type, double v) {
  wire::Bytes out;
  wire::Writer w(out);
  // NaN and the infinities become 0, as casting them to an integer is undefined. The casts below
  // then keep the low bits: 300 written as a u8 is stored as 44.
  auto whole = [v] { return std::isfinite(v) ? static_cast<std::int64_t>(v) : 0; };
  switch (type) {
    case bdb::kU8:
      w.u8(static_cast<std::uint8_t>(whole()));
      break;
    case bdb::kU16:
      w.u16(static_cast<std::uint16_t>(whole()));
      break;
    case bdb::kU32:
      w.u32(static_cast<std::uint32_t>(whole()));
      break;
    case bdb::kS8:
      w.s8(static_cast<std::int8_t>(whole()));
      break;
    case bdb::kS16:
      w.s16(static_cast<std::int16_t>(whole()));
      break;
    case bdb::kS32:
      w.s32(static_cast<std::int32_t>(whole()));
      break;
    case bdb::kF32:
      w.f32(static_cast<float>(v));
      break;
    default:
      w.f64(v);
      break;
  }
  return out;
}

}  // namespace

std::size_t DataBlocks::field_size(int type) {
  switch (type) {
    case bdb::kU8:
    case bdb::kS8:
      return 1;
    case bdb::kU16:
    case bdb::kS16:
      return 2;
    case bdb::kU32:
    case bdb::kS32:
    case bdb::kF32:
      return 4;
    case bdb::kF64:
      return 8;
    default:
      errors_.fatal(
          "orv_bdb_*: Unknown value type. The value type must be one of the bdb_* constants");
  }
}

// Unlike get(), finds a block without showing a dialog when it is closed.
const DataBlock* DataBlocks::block(std::int32_t id) const {
  const auto it = blocks_.find(id);
  return it != blocks_.end() ? &it->second : nullptr;
}

// Gives null for an id that was never opened; callers must check for it.
DataBlock* DataBlocks::get(std::int32_t id) {
  const auto it = blocks_.find(id);
  if (it == blocks_.end()) return nullptr;
  // Shown also while errors are hidden; the operation goes on.
  if (!it->second.opened) host_.error_dialog("Binary Data Block: Trying to access a closed block.");
  return &it->second;
}

void DataBlocks::orv_bdb_open(std::int32_t id, bool lock, int callback) {
  if (!callbacks_.names_script(callback)) {
    errors_.fatal("orv_bdb_open: third argument must be a valid script");
  }
  // A closed block keeps its record, so opening it again finds the old bytes and position, which
  // stay until the service's data replaces them.
  auto [it, made] = blocks_.try_emplace(id);
  DataBlock& b = it->second;
  if (!made && b.opened) errors_.fatal("orv_bdb_open: Binary Data Block already opened");
  b.callback = callback;
  // A minimum above the maximum means that nothing has changed; the first mark() replaces both
  // ends.
  b.change_min = 1073741824;
  b.change_max = -1;
  connection_.send(lock ? msg::kBdbLock : msg::kBdbOpen,
                   [id](Outgoing& out) { out.payload.s32(id); });
}

void DataBlocks::orv_bdb_seek(std::int32_t id, std::size_t position) {
  // The position is not checked against the size. Reads test it themselves, and a write beyond the
  // end makes the block longer.
  if (DataBlock* b = get(id)) b->position = position;
}

std::size_t DataBlocks::orv_bdb_tell(std::int32_t id) {
  const DataBlock* b = get(id);
  return b != nullptr ? b->position : 0;
}

std::size_t DataBlocks::orv_bdb_size(std::int32_t id) {
  const DataBlock* b = get(id);
  return b != nullptr ? b->bytes.size() : 0;
}

double DataBlocks::orv_bdb_read_real(std::int32_t id, int type) {
  DataBlock* b = get(id);
  if (type == bdb::kString) return 0;  // a text is read with orv_bdb_read_string
  // Comes before the null check, so an unknown type is fatal even when the block does not exist.
  const std::size_t s = field_size(type);
  // A read refused here gives 0, which looks the same as a stored 0, and leaves the position where
  // it was.
  if (b == nullptr || b->position + s >= b->bytes.size()) return 0;
  const double v = read_at(b->bytes, b->position, type, s);
  b->position += s;
  return v;
}

std::string DataBlocks::orv_bdb_read_string(std::int32_t id) {
  DataBlock* b = get(id);
  // Keeps substr below from starting beyond the end, as a seek may have put the position anywhere.
  if (b == nullptr || b->position + 2 > b->bytes.size()) return {};
  wire::Reader r(wire::BytesView(b->bytes).substr(b->position));
  std::string text = r.string();
  if (!r.ok()) return {};
  // The reader was given all bytes from the position to the end, so what remains tells where it
  // stopped. In a block of 20 bytes with 9 remaining, the new position is 11.
  b->position = b->bytes.size() - r.remaining();
  return text;
}

Value DataBlocks::orv_bdb_read(std::int32_t id, int type) {
  if (type == bdb::kString) return Value(orv_bdb_read_string(id));
  return Value(orv_bdb_read_real(id, type));
}

// Holds one range from the lowest to the highest changed byte, `to` being exclusive. Changes at 4
// to 8 and at 10 to 12 give 4 to 12, so the untouched bytes 8 and 9 are sent as well.
void DataBlocks::mark(DataBlock& b, std::size_t from, std::size_t to) {
  b.change_min = std::min<std::int64_t>(b.change_min, static_cast<std::int64_t>(from));
  b.change_max = std::max<std::int64_t>(b.change_max, static_cast<std::int64_t>(to));
}

void DataBlocks::orv_bdb_write_real(std::int32_t id, int type, double value) {
  DataBlock* b = get(id);
  if (type == bdb::kString) return;  // a text is written with orv_bdb_write_string
  const std::size_t s = field_size(type);
  if (b == nullptr) return;
  const std::size_t p = b->position;
  const wire::Bytes field = encode(type, value);
  // Numbers closer than the game's comparison tells apart count as the same, so a value read
  // back from a narrower form (an f32) is not sent again.
  const bool same =
      p + s <= b->bytes.size() && std::fabs(read_at(b->bytes, p, type, s) - value) < kSameNumber;
  // The comparison above has to come first, since it needs the old bytes that are overwritten
  // here. A u32 written at 2 in a block of 4 bytes makes it 6 long.
  if (b->bytes.size() < p + s) b->bytes.resize(p + s, '\0');
  b->bytes.replace(p, s, field);
  b->position = p + s;
  if (!same) mark(*b, p, p + s);
}

void DataBlocks::orv_bdb_write_string(std::int32_t id, const std::string& text) {
  DataBlock* b = get(id);
  // A text too long for the wire is dropped whole: nothing is written and the position stays.
  if (b == nullptr || text.size() > wire::kMaxWireString) return;
  const std::size_t p = b->position;
  wire::Bytes field;
  // Encoded as on the wire, so the comparison and the replacement cover the whole field and not
  // only its characters.
  wire::Writer(field).string(text);
  const bool same =
      p + field.size() <= b->bytes.size() && b->bytes.compare(p, field.size(), field) == 0;
  if (b->bytes.size() < p + field.size()) b->bytes.resize(p + field.size(), '\0');
  b->bytes.replace(p, field.size(), field);
  b->position = p + field.size();
  if (!same) mark(*b, p, p + field.size());
}

void DataBlocks::orv_bdb_write(std::int32_t id, int type, const Value& value) {
  if (type == bdb::kString) return orv_bdb_write_string(id, to_display(value));
  orv_bdb_write_real(id, type, value.number());
}

std::string DataBlocks::orv_bdb_read_hex(std::int32_t id, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Each byte moves the position on by one. A read that is refused adds "00", so a positive
    // count gives twice as many digits.
    const auto byte = static_cast<unsigned>(orv_bdb_read_real(id, bdb::kU8));
    out += kHexDigits[(byte >> 4) & 15];
    out += kHexDigits[byte & 15];
  }
  return out;
}

void DataBlocks::orv_bdb_write_hex(std::int32_t id, const std::string& text) {
  auto digit = [](char c) -> unsigned {
    const auto at = kHexDigits.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    // A character that is not a hex digit counts as 0, so "7g" writes 112.
    return at == std::string_view::npos ? 0 : static_cast<unsigned>(at);
  };
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const unsigned hi = digit(text[i]);
    // An odd last digit is the high half of its byte: "A" alone writes 160.
    const unsigned lo = i + 1 < text.size() ? digit(text[i + 1]) : 0;
    orv_bdb_write_real(id, bdb::kU8, 16 * hi + lo);
  }
}

void DataBlocks::orv_bdb_close(std::int32_t id) {
  DataBlock* b = get(id);
  if (b == nullptr) return;
  // True only after mark() has run since the last open. With the range 4 to 12, `from` is 4 and
  // `n` is 8.
  if (b->change_min < b->change_max) {
    const auto from = static_cast<std::size_t>(b->change_min);
    const auto n = static_cast<std::size_t>(b->change_max - b->change_min);
    const wire::Bytes changed = b->bytes.substr(from, n);
    // The 12 are the three s32 values sent ahead of the bytes: id, start and length.
    if (n + 12 > connection_.payload_capacity())
      errors_.debug("Resizing send buffer to fit " + std::to_string(n) + " more bytes");
    errors_.debug("Sending bytes: " + std::to_string(n + 12));
    connection_.send(msg::kBdbClose, [&](Outgoing& out) {
      out.payload.s32(id);
      out.payload.s32(static_cast<std::int32_t>(from));
      out.payload.s32(static_cast<std::int32_t>(n));
      out.payload.chars(changed);
    });
  } else if (b->locked != 0) {
    // Nothing changed, but the service reported a lock, so it is still told of the close, with -1
    // in place of a start. An unchanged block without a lock closes with no message.
    connection_.send(msg::kBdbClose, [id](Outgoing& out) {
      out.payload.s32(id);
      out.payload.s32(-1);
    });
  }
  b->opened = false;
  errors_.debug("Closing BDB " + std::to_string(id));
}

void DataBlocks::register_handlers(MessageTable& m) {
  m.on(msg::kBdbOpen, [this](std::uint8_t, wire::Reader& r) {
    const std::int32_t id = r.s32();
    const std::int32_t length = r.s32();
    std::string data;
    if (length > 0) {
      // Length checked against what the frame holds before any allocation.
      if (static_cast<std::size_t>(length) > r.remaining()) return;
      for (std::int32_t i = 0; i < length; ++i)
        data.push_back(static_cast<char>(r.u8()));
    }
    // Checked before the block is touched, so a short frame leaves it as it was.
    if (!r.ok()) return;
    const auto it = blocks_.find(id);
    if (it == blocks_.end()) return;
    DataBlock& b = it->second;
    b.opened = true;
    // A negative length brings no data: the block opens with the bytes and position it already
    // had. Length 0 does replace them, with an empty block.
    if (length >= 0) {
      // orv_bdb_read_real wants a byte beyond the field it reads, and this zero provides it: 4
      // received bytes are held as 5, so a u32 at 0 can be read. orv_bdb_size counts it too.
      data.push_back('\0');
      b.bytes = std::move(data);
      b.position = 0;
    }
    errors_.debug("Received BDB " + std::to_string(id));
    actions_.orv_action_push1(action::kBdbOpened, id, Value(b.callback));
  });
  m.on(msg::kBdbLock, [this](std::uint8_t, wire::Reader& r) {
    const std::int32_t id = r.s32();
    const std::uint8_t state = r.u8();
    if (!r.ok()) return;
    const auto it = blocks_.find(id);
    if (it == blocks_.end()) return;
    // Only remembered here; orv_bdb_close uses it to decide whether an unchanged block needs a
    // message.
    it->second.locked = state;
    errors_.debug("Received Lock for BDB " + std::to_string(id));
  });
}

}  // namespace cf::service
