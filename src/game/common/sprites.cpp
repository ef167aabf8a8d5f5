/*
 * Turns each row of the sprite table into a definition for the assets.
 */
#include "game/common/sprites.h"

namespace cf::sprites {

void add_sprites(Assets& assets) {
  for (const SpriteRow& r : kSpriteTable) {
    SpriteDef d;
    d.id = SpriteId{r.number};
    d.name = std::string(r.name);
    d.width = r.width;
    d.height = r.height;
    d.frames = r.frames;
    d.origin = {r.ox, r.oy};
    d.shape.kind = r.shape;
    if (r.shape == ShapeKind::Polygon) {
      const double w = r.width, h = r.height;
      // Frame y grows downward: kind 1 in a 96 by 96 frame is (0,96), (96,0), (96,96).
      if (r.x1 == 1)
        d.shape.points = {{0, h}, {w, 0}, {w, h}};
      else
        d.shape.points = {{0, 0}, {w, h}, {0, h}};
    } else if (r.x2 > r.x1) {
      d.shape.box = {r.x1, r.y1, r.x2, r.y2};
    }
    assets.add(std::move(d));
  }
}

}  // namespace cf::sprites
