/*
 * Turns character indexes into byte offsets by counting the bytes that begin a character; cutting,
 * erasing and inserting rest on that mapping, so an index past the end acts at the end.
 */
#include "ui/layout/utf8.h"

namespace cf::layout::utf8 {
namespace {
// Continuation bytes have the top bits 10: in 0xC3 0xA9 the second gives 0x80, so the pair counts
// once.
bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if (!continuation(c)) ++n;
  return n;
}

std::size_t offset(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (!continuation(s[i])) {
      if (index == 0) return i;
      --index;
    }
    ++i;
  }
  return s.size();
}

std::string sub(std::string_view s, std::size_t from, std::size_t count) {
  std::size_t a = offset(s, from);
  if (count == std::string::npos) return std::string(s.substr(a));
  std::size_t b = a + offset(s.substr(a), count);
  return std::string(s.substr(a, b - a));
}

void erase(std::string& s, std::size_t from, std::size_t count) {
  std::size_t a = offset(s, from);
  std::size_t b = a + offset(std::string_view(s).substr(a), count);
  s.erase(a, b - a);
}

void insert(std::string& s, std::size_t at, std::string_view what) {
  s.insert(offset(s, at), what);
}

}  // namespace cf::layout::utf8
