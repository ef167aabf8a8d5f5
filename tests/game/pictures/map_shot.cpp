// The whole match room as the game draws it: the day sky behind the ground, then every object of
// the map with its kind's sprite at its place, by depth. The room is cut into strips laid one under
// the other, so that the picture stays about 4000 pixels wide:
//   SDL_VIDEODRIVER=offscreen map_shot docs/images/map.png [PIXELS_PER_ROOM_PIXEL] [STRIPS]
// (0.6 and 3 by default).
#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "game/common/kinds.h"
#include "game/common/profile.h"
#include "game/common/rooms.h"
#include "game/common/sprites.h"
#include "game/frontend/frontend.h"
#include "game/match/match.h"
#include "game/match/touch/touch_control.h"
#include "no_service.h"
#include "picture_tiles.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/kinds.h"

namespace {

using namespace cf;

// Objects that the game draws where the view is rather than where the map puts them: the sun,
// the storm walls (which start outside the room) and the buttons of the screen.
bool drawn_in_view(KindId k) {
  for (KindId v : {kinds::sun, kinds::moon, kinds::storml, kinds::stormr, kinds::hurtstorm,
                   kinds::return_button})
    if (k == v) return true;
  return std::any_of(match::kTouchTable.begin(), match::kTouchTable.end(),
                     [k](const match::TouchRow& r) { return r.kind == k; });
}

struct Placed {
  const RoomObject* object;
  const KindInfo* kind;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: map_shot OUT.png [PIXELS_PER_ROOM_PIXEL] [STRIPS]\n";
    return 2;
  }
  const double scale = argc > 2 ? std::stod(argv[2]) : 0.6;
  const int strips = argc > 3 ? std::stoi(argv[3]) : 3;
  SdlBackend backend("Cubefall map", false);
  Assets assets(CF_ASSET_ROOT);
  match::register_assets(assets);
  front::register_art(assets);  // the collectibles and gems hidden in the map
  // The kinds are only read for their sprites and depths: nothing of the match runs.
  pictures::NoService service;
  Profile profile;
  match::MatchContext ctx{service, service, profile};
  KindRegistry kinds;
  match::register_kinds(kinds, ctx);
  front::FrontContext* const no_front = nullptr;
  front::register_kinds(kinds, no_front, front::FrontSettings{});
  const RoomData room = assets.load_room(rooms::room0, kinds);

  std::vector<Placed> placed;
  for (const RoomObject& o : room.objects) {
    const KindInfo* k = kinds.find(o.kind);
    if (k != nullptr && k->visible && k->sprite.valid() && !drawn_in_view(o.kind))
      placed.push_back({&o, k});
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.kind->depth > b.kind->depth; });
  const SpriteId sky = sprites::id_of("spr_sky_day");
  const SpriteDef* sky_def = assets.sprite(sky);
  const double strip_w = std::ceil(static_cast<double>(room.width) / strips);
  const double room_h = room.height;

  Draw draw(backend.render(), assets);
  // Strip s of the room shows at units (0, s * room_h) of the picture; a tile may hold two.
  auto draw_area = [&](Rect area) {
    const double k = kPictureRect.x2 / (area.x2 - area.x1);  // picture pixels per unit
    for (int s = 0; s < strips; ++s) {
      const double top = s * room_h, bottom = top + room_h;
      const double y1 = std::max(area.y1, top), y2 = std::min(area.y2, bottom);
      if (y2 <= y1) continue;
      const double dx = s * strip_w;
      const Rect seen{area.x1 + dx, y1 - top, area.x2 + dx, y2 - top};
      draw.set_transform(seen, Rect{0, (y1 - area.y1) * k, kPictureRect.x2, (y2 - area.y1) * k});
      // In a match the sky hangs from the view's top, behind the room's own colour; here it
      // hangs where the lowest view would show it, behind the ground.
      const double sky_y = room_h - kPictureHeight - 20;
      for (double x = std::floor(seen.x1 / sky_def->width) * sky_def->width; x < seen.x2;
           x += sky_def->width)
        draw.sprite(sky, 0, x, sky_y);
      for (const Placed& p : placed) {
        const RoomObject& o = *p.object;
        draw.sprite_ext(p.kind->sprite, 0, o.x, o.y, o.xscale, o.yscale, o.angle, colours::white,
                        1);
      }
    }
  };
  const bool ok = pictures::render_tiled(backend, draw, strip_w, room_h * strips, scale,
                                         room.background, draw_area, argv[1]);
  return ok ? 0 : 1;
}
