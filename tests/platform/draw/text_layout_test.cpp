/*
 * Checks four text helpers as plain functions of their arguments: splitting at #, repairing UTF-8,
 * wrapping to a width and dropping code points outside a range. No engine or font takes part;
 * wrapping gets its widths from a function passed in, so the expected breaks follow from byte
 * counts alone.
 */
#include "platform/text_layout.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

TEST(TextLayout, HashBreaksLinesAndBackslashHashDrawsHash) {
  struct Case {
    std::string_view in;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"plain", {"plain"}},    {"a#b", {"a", "b"}},  {"a\\#b", {"a#b"}}, {"#", {"", ""}},
      {"x\\##y", {"x#", "y"}}, {"end\\", {"end\\"}}, {"", {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(split_text_lines(c.in), c.lines) << c.in;
}

TEST(TextLayout, InvalidUtf8BecomesReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  };
  // Each unusable byte gets its own replacement, not each broken sequence: the three bytes of the
  // surrogate give three.
  const Case cases[] = {
      {"h\xC3\xA9llo", "h\xC3\xA9llo"},          // valid two-byte
      {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},  // valid four-byte
      {"a\xFF"
       "b",
       "a" + r + "b"},                      // a byte that starts nothing
      {"\xE2\x82", r + r},                  // cut short at the end
      {"\xC0\xAF", r + r},                  // overlong
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
  };
  for (const Case& c : cases)
    EXPECT_EQ(sanitize_utf8(c.in), c.out);
}

TEST(TextLayout, WrapsAtSpacesAndKeepsLongWordsWhole) {
  // Ten units a byte: "aaa bbb" measures 70 and fits in 75, while "aaa bbb ccc" measures 110 and
  // must break.
  auto measure = [](std::string_view s) { return 10.0 * static_cast<double>(s.size()); };
  EXPECT_EQ(wrap_text_lines({"aaa bbb ccc"}, 75, measure),
            (std::vector<std::string>{"aaa bbb", "ccc"}));
  EXPECT_EQ(wrap_text_lines({"abcdefghij xy"}, 50, measure),
            (std::vector<std::string>{"abcdefghij", "xy"}));
  EXPECT_EQ(wrap_text_lines({"one", "two three"}, 60, measure),
            (std::vector<std::string>{"one", "two", "three"}));
  // A negative width turns wrapping off.
  EXPECT_EQ(wrap_text_lines({"no wrap at all"}, -1, measure),
            (std::vector<std::string>{"no wrap at all"}));
}

TEST(TextLayout, CharacterRangeDropsWhatTheFontLacks) {
  // \xC3\xA9 is code point 233, above the upper bound of 127, so both of its bytes go.
  EXPECT_EQ(keep_code_points("a\xC3\xA9z", 32, 127), "az");
  EXPECT_EQ(keep_code_points("a\xC3\xA9z", 0, 0x10FFFF), "a\xC3\xA9z");
}

}  // namespace
}  // namespace cf
