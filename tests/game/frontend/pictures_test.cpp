// The engine finds what is under a press by its shape: every picture that a control of the front
// end can show must have one, the skins that the skins screen and the gem reward show included.
#include <gtest/gtest.h>

#include "game/common/skins.h"
#include "game/frontend/frontend.h"

namespace cf::front {
namespace {

TEST(Pictures, EveryPictureThatAControlShowsTakesAPress) {
  Assets assets("");
  skins::add_skins(assets);
  register_art(assets);
  auto takes_a_press = [&](SpriteId id) {
    const SpriteDef* s = assets.sprite(id);
    return s != nullptr && s->shape.kind != ShapeKind::None && s->width > 0 && s->height > 0;
  };
  for (const skins::SkinRow& r : skins::kSkinTable)
    EXPECT_TRUE(takes_a_press(SpriteId{r.number})) << r.name;
  KindRegistry kinds;
  FrontContext* ctx = nullptr;
  const FrontSettings settings;
  register_kinds(kinds, ctx, settings);
  int pressable = 0;
  for (int id = 0; id <= kinds.max_id().value; ++id) {
    const KindInfo* k = kinds.find(KindId{id});
    if (k == nullptr || (k->events & kEventMouse) == 0 || !k->sprite.valid()) continue;
    ++pressable;
    EXPECT_TRUE(takes_a_press(k->sprite)) << k->name;
  }
  EXPECT_GT(pressable, 20);
}

}  // namespace
}  // namespace cf::front
