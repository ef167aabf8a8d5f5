#include "ui/layout/markup_escape.h"

namespace cf::layout {

std::string escape_markup_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  if (text.starts_with('@')) out += '\\';
  for (char c : text) {
    if (c == '<' || c == '>' || c == '/' || c == '\\' || c == '[' || c == ']' || c == ',')
      out += '\\';
    out += c;
  }
  return out;
}

}  // namespace cf::layout
