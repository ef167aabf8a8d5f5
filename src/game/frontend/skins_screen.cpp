/*
 * Each slot shows the list entry at its own index plus a page offset kept in the progress, so the
 * page buttons scroll by changing that offset alone. A click on a visible slot writes the profile,
 * which the preview reads, and saves it at once.
 */
#include "game/frontend/skins_screen.h"

#include "game/common/front_kinds.h"
#include "game/frontend/art.h"
#include "game/frontend/saves.h"

namespace cf::front {

void SkinSlot::on_create() {
  if (index == 1) (parachute ? progress().pageb : progress().page) = 0;
}

void SkinSlot::on_step() {
  Progress& p = progress();
  const int s = parachute ? p.owns[static_cast<std::size_t>(index + p.pageb)]
                          : p.own[static_cast<std::size_t>(index + p.page)];
  const int empty = parachute ? skins::kEmptyParachute : skins::kEmptyCube;
  visible = s != empty;
  if (visible) sprite = SpriteId{s};
}

void SkinSlot::on_mouse(MouseEvent e) {
  if (e != MouseEvent::LeftPressed || !visible) return;
  if (parachute) {
    profile().sprite2 = sprite;
  } else {
    profile().sprite = sprite;
    // The preview copies its cube sprite only when created, so it is updated here; it reads the
    // parachute afresh at each draw.
    if (Instance* pv = engine().first(front_kinds::id_of("playernamer"))) pv->sprite = sprite;
  }
  ctx().saves.save_worn(profile());
}

void PageButton::on_create() {
  if (!parachute && delta < 0) progress().page = progress().pageb = 0;
}

void PageButton::act() {
  int& page = parachute ? progress().pageb : progress().page;
  // This is the greatest offset, not a page count: at 30, cube slots 1 to 10 show entries 31 to
  // 40.
  const int last = parachute ? 27 : 30;
  if (delta < 0 && page > 0) page += delta;
  if (delta > 0 && page < last) page += delta;
}

void Preview::on_create() {
  if (std::filesystem::exists(ctx().saves.account_ini())) {
    sprite = profile().sprite;
    name_ = ctx().saves.account_name();
  } else {
    sprite = sprites::kDefaultCube;
  }
}

void Preview::on_draw() {
  Draw& d = engine().draw();
  d.sprite(profile().sprite2, 0, x, y);
  centred_text(d, x, y - 96, name_, art::pusab, colours::white);
  draw_self();
}

}  // namespace cf::front
