/*
 * Registers every font row with the given assets under its fixed number.
 */
#include "game/common/fonts.h"

namespace cf::fonts {

void add_fonts(Assets& assets) {
  for (const FontRow& r : kFontTable)
    assets.add(
        FontDef{FontId{r.number}, std::string(r.name), std::string(r.family), r.size, false});
}

}  // namespace cf::fonts
