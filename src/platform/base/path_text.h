#pragma once
// File names travel as UTF-8 text: C libraries take them so on every system, and on Windows a
// folder under a user name outside ASCII would not survive the narrow code page.
#include <filesystem>
#include <string>
#include <string_view>

namespace cf {

std::string path_utf8(const std::filesystem::path& path);
std::filesystem::path utf8_path(std::string_view text);

}  // namespace cf
