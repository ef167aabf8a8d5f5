#include "platform/font_files.h"

#include "platform/user_folders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace cf {
namespace {

struct StandIn {
  std::string_view family;  // normalised
  std::string_view regular;
  std::string_view bold;
};

// Families that windows ask for and that a system may lack, with the bundled font that looks
// closest. Anything else falls back to the last row.
constexpr std::array kStandIns{
    StandIn{"arialblack", "OpenSans-ExtraBold.ttf", "OpenSans-ExtraBold.ttf"},
    StandIn{"impact", "OpenSans-ExtraBold.ttf", "OpenSans-ExtraBold.ttf"},
    StandIn{"", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
};

bool is_font_file(const std::filesystem::path& p) {
  // Normalising lowers the case and keeps the dot, so ".TTF" matches too.
  std::string ext = normalise_font_name(p.extension().string());
  return ext == ".ttf" || ext == ".otf";
}

}  // namespace

std::string normalise_font_name(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

FontLocator::FontLocator(std::filesystem::path bundled, std::vector<std::filesystem::path> system)
    : bundled_(std::move(bundled)), system_dirs_(std::move(system)) {
  if (system_dirs_.empty()) {
    system_dirs_ = system_font_folders();
  }
}

const std::filesystem::path* FontLocator::indexed(std::string_view key) {
  if (!indexed_) {
    // Set before the scan, so the folders are walked at most once, even if nothing is found.
    indexed_ = true;
    // Bundled fonts first, so that they win over installed ones of the same name.
    std::vector<std::filesystem::path> dirs{bundled_};
    dirs.insert(dirs.end(), system_dirs_.begin(), system_dirs_.end());
    for (const auto& dir : dirs) {
      // With an error code, a missing or unreadable folder ends its own loop instead of throwing,
      // and the next folder is still searched.
      std::error_code ec;
      for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end;
           it.increment(ec)) {
        if (it->is_regular_file(ec) && is_font_file(it->path())) {
          index_.emplace_back(normalise_font_name(it->path().stem().string()), it->path());
        }
      }
    }
  }
  auto it =
      std::find_if(index_.begin(), index_.end(), [&](const auto& e) { return e.first == key; });
  // The pointer leads into index_, which does not grow once it is built.
  return it == index_.end() ? nullptr : &it->second;
}

FontFile FontLocator::find(std::string_view family, bool bold) {
  std::error_code ec;
  if (!family.empty() && std::filesystem::is_regular_file(bundled_ / family, ec)) {
    return {bundled_ / family, false};
  }
  std::string key = normalise_font_name(family);
  if (!key.empty()) {
    if (bold) {
      // For "Open Sans" this tries opensansbold, opensansbd and opensansb. If none exists the
      // regular face is returned with false, so the caller knows that the boldness is not in the
      // file.
      for (std::string_view suffix : {"bold", "bd", "b"}) {
        if (auto* p = indexed(key + std::string(suffix))) return {*p, true};
      }
    }
    for (std::string_view suffix : {"", "regular", "book"}) {
      if (auto* p = indexed(key + std::string(suffix))) return {*p, false};
    }
  }
  const StandIn* row = &kStandIns.back();
  for (const StandIn& s : kStandIns) {
    if (s.family == key) row = &s;
  }
  if (bold && row->bold != row->regular) return {bundled_ / row->bold, true};
  // Reached also when a row has one file for both weights. Its name then decides:
  // OpenSans-ExtraBold.ttf reports bold even if bold was not asked for.
  return {bundled_ / row->regular, row->regular.find("Bold") != std::string_view::npos};
}

}  // namespace cf
