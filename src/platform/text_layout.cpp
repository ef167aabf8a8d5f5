/*
 * Cleans UTF-8 text, filters it by code point and cuts it into lines. valid_sequence decodes one
 * sequence at a time for both sanitize_utf8 and keep_code_points, which then step past it. Line
 * cutting has two stages: split_text_lines applies the "#" breaks, and wrap_text_lines takes such
 * lines and breaks them further by measured width.
 */
#include "platform/text_layout.h"

namespace cf {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t valid_sequence(std::string_view s, std::uint32_t& code) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Reads the first byte unchecked, so `s` must not be empty.
  unsigned char b0 = byte(0);
  std::size_t n = 0;
  if (b0 < 0x80) {
    code = b0;
    return 1;
  }
  // C0 and C1 could only begin overlong forms, so leaving them out here spares two-byte sequences
  // the check below.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    code = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    code = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    code = b0 & 0x07u;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  // Catches a code written longer than needed: E0 80 AF decodes to 0x2F and is refused.
  bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
  bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  return n;
}

}  // namespace

std::string sanitize_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    std::uint32_t code = 0;
    std::size_t n = valid_sequence(s, code);
    if (n == 0) {
      out += kReplacement;
      // Only one byte is skipped, so a valid sequence right after a bad byte survives. A cut-off
      // E2 82 gives two replacement characters.
      n = 1;
    } else {
      out.append(s.substr(0, n));
    }
    s.remove_prefix(n);
  }
  return out;
}

std::string keep_code_points(std::string_view utf8, std::uint32_t first, std::uint32_t last) {
  std::string out;
  while (!utf8.empty()) {
    std::uint32_t code = 0;
    std::size_t n = valid_sequence(utf8, code);
    if (n == 0)
      n = 1;  // already sanitised text never gets here
    else if (code >= first && code <= last)
      out.append(utf8.substr(0, n));
    utf8.remove_prefix(n);
  }
  return out;
}

std::vector<std::string> split_text_lines(std::string_view s) {
  // Starting with one line means empty text gives one empty line, and a final "#" adds an empty
  // one. The text a#b\#c gives "a" and "b#c".
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '#') {
      lines.back() += '#';
      ++i;
    } else if (s[i] == '#') {
      lines.emplace_back();
    } else {
      lines.back() += s[i];
    }
  }
  return lines;
}

std::vector<std::string> wrap_text_lines(const std::vector<std::string>& lines, double width,
                                         const std::function<double(std::string_view)>& measure) {
  if (width <= 0) return lines;
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string current;
    std::size_t start = 0;
    // The end of the line counts as a word start too, so an empty line passes through once as an
    // empty line.
    while (start <= line.size()) {
      std::size_t end = line.find(' ', start);
      if (end == std::string::npos) end = line.size();
      std::string_view word(line.data() + start, end - start);
      std::string candidate =
          current.empty() ? std::string(word) : current + ' ' + std::string(word);
      // With width 5 and one unit a character, "aa bb cc" becomes "aa bb" and "cc". An empty
      // current line takes any word, which lets an overlong word through and drops leading spaces.
      if (!current.empty() && measure(candidate) > width) {
        out.push_back(current);
        current = std::string(word);
      } else {
        current = std::move(candidate);
      }
      start = end + 1;
    }
    out.push_back(current);
  }
  return out;
}

}  // namespace cf
