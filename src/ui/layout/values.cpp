// Value texts and the constants section of a window document.
#include <charconv>
#include <cmath>

#include "ui/layout/errors.h"
#include "ui/layout/utf8.h"
#include "ui/layout/window_engine.h"

namespace cf::layout {
namespace {

struct Keyword {
  std::string_view word;
  double value;
};
// Words of different properties share this table, so numbers repeat: "false", "top" and "stretch"
// are all 0, and a parsed value does not tell which word was written.
constexpr Keyword kKeywords[] = {
    {"true", 1},  {"false", 0},  {"min", -10},   {"max", -11},       {"preferred", -12},
    {"top", 0},   {"bottom", 1}, {"stretch", 0}, {"crop-center", 1}, {"crop", 2},
    {"scale", 3}, {"sin", 1},    {"ease", 2},    {"shake", 3},
};

// "1F" gives 1 * 16 + 15 = 31, and no digits give 0.
double hex_value(std::string_view digits) {
  double v = 0;
  for (char c : digits) {
    int d = 0;  // a character that is no hexadecimal digit counts as 0
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    v = v * 16 + d;
  }
  return v;
}

// A text that is not a decimal number reads as 0; so do blanks around one.
double decimal_value(std::string_view text) {
  double v = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be consumed, so "12px" reads as 0 rather than 12.
  if (err != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return 0;
  return v;
}

// At most `count` characters of the text from byte `from` on, for error messages.
std::string near(std::string_view text, std::size_t from, std::size_t count) {
  return utf8::sub(text.substr(from), 0, count);
}

}  // namespace

// The first character picks the form: $ for hexadecimal, a quote for text, @ for a constant;
// anything else is a keyword or a decimal number. Constants are looked up with their @, the form
// in which set_constant stores them.
Value WindowEngine::parse_value(std::string_view text, const ConstantMap* constants) const {
  if (!text.empty() && text[0] == '$') return hex_value(text.substr(1));
  if (!text.empty() && (text[0] == '\'' || text[0] == '"')) {
    if (text.size() < 2) return std::string();
    return std::string(text.substr(1, text.size() - 2));
  }
  if (!text.empty() && text[0] == '@') {
    if (!constants) fatal("Cannot use constants here: " + std::string(text));
    auto it = constants->find(std::string(text));
    if (it == constants->end()) fatal("Constant does not exist: " + std::string(text));
    return it->second;
  }
  for (const auto& k : kKeywords)
    if (text == k.word) return k.value;
  return decimal_value(text);
}

// Reads entries of the form name:value; one character at a time. "@a:5;@b:'x;y';" gives @a = 5 and
// @b = "x;y". Values are resolved against the map passed in, not the one being built, so an entry
// cannot refer to an earlier one of the same list.
ConstantMap WindowEngine::parse_valuelist(std::string_view text,
                                          const ConstantMap* constants) const {
  enum class Mode { Name, Value, Quoted } mode = Mode::Name;
  ConstantMap out;
  std::string name, value;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (mode == Mode::Quoted) {
      value += c;
      // The quotes stay in the value, since parse_value tells a text by them and strips them.
      if (c == quote) mode = Mode::Value;
      continue;
    }
    // Spaces are kept, unlike tabs and line breaks, so "a: 5;" hands " 5" to parse_value, which
    // reads it as 0.
    if (c == '\t' || c == '\r' || c == '\n') continue;
    if (c == ';') {
      Value v = parse_value(value, constants);
      // The first of several entries with the same name wins.
      out.try_emplace(name, std::move(v));
      name.clear();
      value.clear();
      mode = Mode::Name;
      continue;
    }
    if (mode == Mode::Name) {
      if (c == ':') {
        mode = Mode::Value;
      } else if (c == '\'' || c == '"') {
        fatal(std::string("KLOVM: Unexpected token '") + c + "' near " + near(text, i, 100));
      } else {
        name += c;
      }
      continue;
    }
    if (c == ':') fatal("KLOVM: Unexpected token ':' near " + near(text, i, 100));
    value += c;
    if (c == '\'' || c == '"') {
      quote = c;
      mode = Mode::Quoted;
    }
  }
  return out;
}

}  // namespace cf::layout
