#include "game/match/minimap/minimap_picture.h"

#include <algorithm>
#include <array>

#include "game/common/kinds.h"
#include "game/common/rooms.h"
#include "game/common/sprites.h"
#include "platform/kinds.h"

namespace cf::minimap {

namespace {

// The things the minimap shows, each by the box of its sprite. Loot points, hidden finds and
// the controls are left out: the map shows the lie of the land, not where to look.
struct ShownRow {
  KindId kind;
  std::string_view sprite;
  Look look;
};
constexpr std::array kShownThings{
    ShownRow{kinds::ground, "spr_ground", Look::Ground},
    ShownRow{kinds::grounder, "spr_grounder", Look::Ground},
    ShownRow{kinds::floor, "spr_floor", Look::Block},
    ShownRow{kinds::falsefloor, "spr_falsefloor", Look::Block},
    ShownRow{kinds::ramp1, "spr_ramp1", Look::RampUp},
    ShownRow{kinds::ramp2, "spr_ramp2", Look::RampDown},
    ShownRow{kinds::spike, "spr_spike", Look::Spike},
    ShownRow{kinds::jump_pad, "spr_jump_pad", Look::Pad},
    ShownRow{kinds::tree1, "spr_tree", Look::Tree},
    ShownRow{kinds::rock1, "spr_rock", Look::Rock},
    ShownRow{kinds::spawnchest, "spr_chest", Look::Chest},
};

const sprites::SpriteRow* sprite_row(std::string_view name) {
  for (const sprites::SpriteRow& r : sprites::kSpriteTable)
    if (r.name == name) return &r;
  return nullptr;
}

// The room box of an object's sprite, origin and scales applied.
Cell room_box(const RoomObject& o, const sprites::SpriteRow& s, Look look) {
  const double x1 = o.x - s.ox * o.xscale, y1 = o.y - s.oy * o.yscale;
  const double x2 = x1 + s.width * o.xscale, y2 = y1 + s.height * o.yscale;
  return {look, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

Picture picture_of(const RoomData& room) {
  std::vector<Cell> boxes;
  double lowest = -1;
  for (const ShownRow& shown : kShownThings) {
    const sprites::SpriteRow* s = sprite_row(shown.sprite);
    if (s == nullptr) continue;
    for (const RoomObject& o : room.objects) {
      if (o.kind != shown.kind) continue;
      boxes.push_back(room_box(o, *s, shown.look));
      if (shown.look == Look::Ground) lowest = std::max(lowest, boxes.back().y1);
    }
  }
  if (lowest < 0) lowest = room.height;
  Picture p;
  // The HUD's window starts kWindowStep * 100 * view_left / width into the picture, so the room
  // scrolls by as many columns as that; the view's middle then keeps one column of the window.
  p.map.column_scale = kWindowStep * 100 / std::max(1, room.width);
  p.map.left = kShown / 2 - p.map.column_scale * kViewWidth / 2;
  p.map.row_scale = kRowStretch * p.map.column_scale;
  p.map.top = kLowestSurfaceRow - p.map.row_scale * lowest;
  p.room_left = p.map.column(0);
  p.room_right = p.map.column(room.width);
  for (const Cell& b : boxes)
    p.cells.push_back(
        {b.look, p.map.column(b.x1), p.map.row(b.y1), p.map.column(b.x2), p.map.row(b.y2)});
  return p;
}

RoomData read_match_map(const std::filesystem::path& assets_root) {
  Assets assets(assets_root);
  sprites::add_sprites(assets);  // the map's sky layers name sprites
  assets.add(RoomDef{rooms::room0, "room0"});
  // Only the names matter here: every kind the match has, the numbered finds among them.
  KindRegistry names;
  auto add = [&names](KindId id, std::string name) {
    KindInfo k;
    k.id = id;
    k.name = std::move(name);
    names.add(std::move(k));
  };
  for (const kinds::KindRow& r : kinds::kKindTable)
    add(KindId{r.number}, std::string(r.name));
  for (int i = 1; i < kinds::kCollectibleCount; ++i) {
    add(kinds::tumbra_pickup(i), "tumbra_pickup" + std::to_string(i + 1));
    add(kinds::gem_pickup(i), "gem_pickup" + std::to_string(i + 1));
  }
  return assets.load_room(rooms::room0, names);
}

}  // namespace cf::minimap
