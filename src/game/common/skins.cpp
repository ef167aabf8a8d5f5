#include "game/common/skins.h"

#include <cmath>

namespace cf::skins {

std::optional<SpriteId> catalogue_skin(SkinKind kind, double number) {
  const std::size_t size = kind == Cube ? kCubeCatalogue.size() : kParachuteCatalogue.size();
  if (!(number >= 1 && number <= static_cast<double>(size)) || std::floor(number) != number)
    return std::nullopt;
  const auto i = static_cast<std::size_t>(number) - 1;
  return id_of(kind == Cube ? kCubeCatalogue[i] : kParachuteCatalogue[i]);
}

bool is_skin(SkinKind kind, int number) {
  for (const SkinRow& r : kSkinTable)
    if (r.number == number) return r.kind == kind;
  return false;
}

// Every skin keeps its whole frame as its shape, parachutes too: the skins screen and the gem
// reward find what is under a press by it. The match only draws parachutes, so they touch nothing.
void add_skins(Assets& assets) {
  for (const SkinRow& r : kSkinTable) {
    SpriteDef d;
    d.id = SpriteId{r.number};
    d.name = std::string(r.name);
    if (r.kind == Cube) {
      d.width = d.height = 48;
      d.origin = {24, 24};
    } else {
      d.width = 96;
      d.height = 72;
      d.origin = {48, 64};
    }
    assets.add(std::move(d));
  }
}

}  // namespace cf::skins
