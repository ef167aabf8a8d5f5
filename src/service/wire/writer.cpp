#include "service/wire/writer.h"

#include <bit>

namespace cf::wire {

void Writer::le(std::uint64_t v, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k)
    out_.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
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
