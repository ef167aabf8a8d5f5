/*
 * Gives each match font a number, name, face and size, and finds the number by name, at compile
 * time if wanted.
 */
#pragma once
// The fonts of the match, as rows.
#include <array>
#include <string_view>

#include "platform/assets.h"

namespace cf::fonts {

struct FontRow {
  int number;
  std::string_view name;
  std::string_view family;
  int size;
};

inline constexpr std::string_view kGameFace = "CherryBomb-Regular.otf";
inline constexpr std::array kFontTable{
    FontRow{0, "pusab", kGameFace, 24},
    FontRow{1, "pusabchat", kGameFace, 16},
    FontRow{2, "pusabwin", kGameFace, 96},
    FontRow{3, "bullets", kGameFace, 12},
};

// A name without a row gives a default FontId; of two equal names the first row would win.
constexpr FontId id_of(std::string_view name) {
  for (const FontRow& r : kFontTable)
    if (r.name == name) return FontId{r.number};
  return FontId{};
}

void add_fonts(Assets& assets);

}  // namespace cf::fonts
