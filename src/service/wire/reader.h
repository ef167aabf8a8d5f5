#pragma once
// Reads little-endian fields from one frame's payload. It cannot leave the frame: a read that
// runs past the end yields zero or "" and leaves the reader failed, so a handler reads all its
// fields, checks `ok()`, and only then acts; a short frame changes nothing.
#include <cstdint>
#include <string>

#include "service/wire/bytes.h"
#include "service/wire/player_id.h"

namespace cf::wire {

class Reader final {
 public:
  explicit Reader(BytesView payload) : bytes_(payload) {}

  std::uint8_t u8() { return static_cast<std::uint8_t>(le(1)); }
  std::int8_t s8() { return static_cast<std::int8_t>(u8()); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(le(2)); }
  std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(le(4)); }
  std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
  float f32();
  double f64();
  PlayerId id64() {
    const std::uint32_t low = u32();
    return PlayerId::from_halves(low, u32());
  }
  // A u16 byte length and the bytes, cut at a zero byte among them.
  std::string string();
  // Exactly n bytes (none for n of 0), cut at a zero byte among them.
  std::string chars(std::size_t n);
  // Bytes up to a zero byte, which is consumed; a text without its zero fails.
  std::string nul_terminated();
  // `n` raw bytes as an unsigned little-endian number (n at most 8).
  std::uint64_t le(std::size_t n);

  bool ok() const { return ok_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

 private:
  BytesView take(std::size_t n);
  BytesView bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace cf::wire
