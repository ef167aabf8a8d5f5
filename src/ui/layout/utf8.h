#pragma once
// Text-box positions count characters: these functions index UTF-8 text by character.
#include <cstddef>
#include <string>
#include <string_view>

namespace cf::layout::utf8 {

std::size_t length(std::string_view s);
// Byte offset of the character at a 0-based index (the size of the text past the end).
std::size_t offset(std::string_view s, std::size_t index);
// The characters [from, from + count) as text.
std::string sub(std::string_view s, std::size_t from, std::size_t count = std::string::npos);
void erase(std::string& s, std::size_t from, std::size_t count);
void insert(std::string& s, std::size_t at, std::string_view what);

}  // namespace cf::layout::utf8
