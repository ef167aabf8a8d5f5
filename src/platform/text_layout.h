#pragma once
// How the engine's text is cut into lines: "#" breaks the line, "\#" stands for "#", and a width
// wraps at spaces. Invalid UTF-8 becomes replacement characters before anything else sees it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

// The text with every invalid or overlong sequence replaced by U+FFFD.
std::string sanitize_utf8(std::string_view s);
// The text without the code points outside first..last (a font made for a character range).
std::string keep_code_points(std::string_view utf8, std::uint32_t first, std::uint32_t last);

// The lines of a text after the "#" breaks, with "\#" turned into "#".
std::vector<std::string> split_text_lines(std::string_view s);

// Wraps each line at `width` (measured by `measure`), breaking at spaces; a word wider than the
// width keeps a line of its own. A width of zero or less wraps nothing.
std::vector<std::string> wrap_text_lines(const std::vector<std::string>& lines, double width,
                                         const std::function<double(std::string_view)>& measure);

}  // namespace cf
