#pragma once
// Text put into markup built at run time (rows made from data) is escaped so that the parser reads
// it back as it was: a backslash before each markup character, and one before an "@" that only
// blanks precede (a constant's name otherwise). The parser drops leading blanks, and the
// backslash of a text that begins with a backslash and "@", all the same.
#include <string>
#include <string_view>

namespace cf::layout {

std::string escape_markup_text(std::string_view text);

}  // namespace cf::layout
