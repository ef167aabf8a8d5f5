#include "ui/layout/markup_escape.h"

namespace cf::layout {

std::string escape_markup_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  bool leading = true;  // only blanks so far: the parser drops them, so an "@" here stands first
  for (char c : text) {
    if (c == '<' || c == '>' || c == '/' || c == '\\' || c == '[' || c == ']' || c == ',' ||
        (c == '@' && leading))
      out += '\\';
    out += c;
    if (c != ' ') leading = false;
  }
  return out;
}

}  // namespace cf::layout
