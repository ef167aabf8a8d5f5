/*
 * Every read advances through take(), the one place that checks bounds and moves the position. Its
 * failure is permanent for the reader, and the numeric reads turn the empty result into zero.
 */
#include "service/wire/reader.h"

#include <bit>

namespace cf::wire {

BytesView Reader::take(std::size_t n) {
  if (!ok_ || n > remaining()) {
    ok_ = false;
    // Moving to the end makes remaining() 0, so loops and optional fields stop too.
    pos_ = bytes_.size();
    return {};
  }
  const BytesView part = bytes_.substr(pos_, n);
  pos_ += n;
  return part;
}

std::uint64_t Reader::le(std::size_t n) {
  const BytesView part = take(n);
  std::uint64_t v = 0;
  for (std::size_t k = 0; k < part.size(); ++k) {
    // The first byte is the lowest: 34 12 in hexadecimal gives 0x1234.
    v |= std::uint64_t{static_cast<std::uint8_t>(part[k])} << (8 * k);
  }
  return v;
}

float Reader::f32() {
  return std::bit_cast<float>(u32());
}

double Reader::f64() {
  return std::bit_cast<double>(le(8));
}

std::string Reader::chars(std::size_t n) {
  const BytesView part = take(n);
  return std::string(part.substr(0, part.find('\0')));
}

std::string Reader::string() {
  const std::uint16_t n = u16();
  return chars(n);
}

std::string Reader::nul_terminated() {
  const BytesView rest = bytes_.substr(ok_ ? pos_ : bytes_.size());
  const std::size_t end = rest.find('\0');
  if (end == BytesView::npos) {
    // Asking for one byte too many fails the reader on purpose.
    take(remaining() + 1);
    return {};
  }
  std::string text(rest.substr(0, end));
  take(end + 1);
  return text;
}

}  // namespace cf::wire
