/*
 * Converts by way of u8string, which std::filesystem reads and writes as UTF-8 whatever the
 * system's narrow encoding.
 */
#include "platform/base/path_text.h"

namespace cf {

std::string path_utf8(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::filesystem::path utf8_path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace cf
