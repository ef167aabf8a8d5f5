#include "service/wire/writer.h"

#include <bit>

namespace cf::wire {

void Writer::le(std::uint64_t v, std::size_t n) {
  // One append rather than one per byte: numbers are most of what a relay writes.
  char bytes[8];
  for (std::size_t k = 0; k < 8; ++k)
    bytes[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
  out_.append(bytes, n < 8 ? n : 8);
}

void Writer::f32(float v) {
  u32(std::bit_cast<std::uint32_t>(v));
}

void Writer::f64(double v) {
  le(std::bit_cast<std::uint64_t>(v), 8);
}

void Writer::string(std::string_view text) {
  if (text.size() > kMaxWireString) {
    fail();
    return;
  }
  u16(static_cast<std::uint16_t>(text.size()));
  chars(text);
}

}  // namespace cf::wire
