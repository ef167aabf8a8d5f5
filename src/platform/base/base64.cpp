/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters, each group
 * passing through a 24-bit accumulator. The decoder looks characters up in a table built at
 * compile time from the encoder's alphabet, so the two cannot disagree.
 */
#include "platform/base/base64.h"

#include <array>
#include <cstdint>

namespace cf {
namespace {
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a byte to its six-bit value, with -1 for whatever is outside the alphabet, '=' included.
constexpr std::array<std::int8_t, 256> make_table() {
  std::array<std::int8_t, 256> t{};
  t.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return t;
}
constexpr auto kTable = make_table();
}  // namespace

std::optional<std::string> base64_decode(std::string_view text) {
  // Empty text passes and decodes to an empty string.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t acc = 0;
    int pad = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      if (c == '=') {
        // Padding only in the last group, only at its end.
        if (i + 4 != text.size() || j < 2) return std::nullopt;
        ++pad;
        acc <<= 6;
        continue;
      }
      if (pad > 0) return std::nullopt;
      // The cast keeps a byte above 127 from becoming a negative index where char is signed.
      std::int8_t v = kTable[static_cast<unsigned char>(c)];
      if (v < 0) return std::nullopt;
      acc = (acc << 6) | static_cast<std::uint32_t>(v);
    }
    // Each '=' drops one byte: "TWE=" fills the accumulator with 0x4D6100 and yields only "Ma".
    out.push_back(static_cast<char>((acc >> 16) & 0xFF));
    if (pad < 2) out.push_back(static_cast<char>((acc >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(acc & 0xFF));
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t acc = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) acc |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) acc |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kAlphabet[(acc >> 18) & 63]);
    out.push_back(kAlphabet[(acc >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[(acc >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[acc & 63] : '=');
  }
  return out;
}

}  // namespace cf
