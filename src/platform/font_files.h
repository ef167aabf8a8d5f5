#pragma once
// Finds the file of a font family: a bundled font by file name or family, a font installed on
// the system, or the bundled stand-in for the family (the last resort is DejaVu Sans).
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cf {

struct FontFile {
  std::filesystem::path path;
  bool bold_in_file = false;  // the file is the family's bold face: no synthetic bold needed
};

class FontLocator final {
 public:
  // `bundled` is the folder of the bundled fonts; `system` the folders searched for installed
  // fonts (the usual ones when empty).
  explicit FontLocator(std::filesystem::path bundled,
                       std::vector<std::filesystem::path> system = {});
  FontFile find(std::string_view family, bool bold);

 private:
  const std::filesystem::path* indexed(std::string_view key);
  std::filesystem::path bundled_;
  std::vector<std::filesystem::path> system_dirs_;
  std::vector<std::pair<std::string, std::filesystem::path>> index_;  // normalised stem, file
  bool indexed_ = false;
};

// Lower case without spaces, dashes and underscores: "Open Sans" and "OpenSans-" meet.
std::string normalise_font_name(std::string_view name);

}  // namespace cf
