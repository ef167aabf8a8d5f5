#pragma once
// Appends little-endian fields to a byte buffer. A text too long for its length field is not
// written: the writer marks itself failed and the caller refuses the whole message.
#include <cstdint>
#include <string_view>

#include "service/wire/bytes.h"
#include "service/wire/player_id.h"

namespace cf::wire {

inline constexpr std::size_t kMaxWireString = 0xFFFF;

class Writer final {
 public:
  explicit Writer(Bytes& out) : out_(out) {}

  void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void s8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
  void u16(std::uint16_t v) { le(v, 2); }
  void s16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void u32(std::uint32_t v) { le(v, 4); }
  void s32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float v);
  void f64(double v);
  void id64(PlayerId id) {
    u32(id.low());
    u32(id.high());
  }
  // u16 byte length, then the bytes.
  void string(std::string_view text);
  // The bytes alone.
  void chars(std::string_view text) { out_.append(text); }
  // Raw little-endian bytes of `v`, `n` of them.
  void le(std::uint64_t v, std::size_t n);

  // Marks the message unsendable (a field that cannot be expressed).
  void fail() { failed_ = true; }
  bool failed() const { return failed_; }
  std::size_t size() const { return out_.size(); }

 private:
  Bytes& out_;
  bool failed_ = false;
};

}  // namespace cf::wire
