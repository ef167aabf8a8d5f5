#include "game/match/world/piece.h"

#include <cmath>

#include "game/common/sprites.h"
#include "game/match/world/obstacle.h"

namespace cf::match {

void Piece::on_step() {
  if (!ghost()) {
    // Only a ghost follows the pointer or is placed by a release; a piece that stands is never
    // made one again, so it stops listening and rests.
    drop_events(kEventStep | kEventMouse);
    return;
  }
  follow_pointer();
}

void Piece::follow_pointer() {
  followed_ = true;
  image_alpha = 0.5;
  const LocalPlayer* me = local_player(engine());
  if (me == nullptr) return;
  const double d = me->distm();
  const Vec2 m = engine().mouse_room();
  auto snap = [&] {
    x = std::floor(m.x / 48) * 48;
    y = std::floor(m.y / 48) * 48 + 24;
  };
  if (d < 192) {
    snap();
    image_blend = colours::white;
  } else if (d > 192 && d < 480) {
    snap();
    image_blend = Colour(255);
  }
}

void Piece::on_mouse(MouseEvent e) {
  if (e != MouseEvent::GlobalLeftReleased) return;
  LocalPlayer* me = local_player(engine());
  if (me == nullptr || !ghost()) return;
  // Mouse events run before the step: a release in the frame after its press finds a ghost that
  // has not stepped yet, still where the press made it, off the grid.
  if (!followed_) follow_pointer();
  if (me->distm() < 192) {
    const bool wall = engine().collision_rectangle({x - 22, y - 22, x + 22, y + 22}, kinds::floor,
                                                   this) != nullptr;
    const Rect r{x - 24, y - 24, x + 24, y + 24};
    const bool ramp = engine().collision_rectangle(r, kinds::ramp1) != nullptr ||
                      engine().collision_rectangle(r, kinds::ramp2) != nullptr;
    const double px = x, py = y;
    const KindId k = kind();
    Engine& eng = engine();
    MatchContext& c = ctx();
    destroy();
    if (!wall && !ramp) {
      me->pay_orbs(10);
      if (auto* placed = dynamic_cast<Piece*>(eng.create(k, px, py)))
        sync_new(c, *placed, SyncKind::Extended);
    }
  } else {
    destroy();
  }
}

void Piece::on_contact(Instance& other) {
  if (kind() == kinds::floor) obstacle_hit(*this, vida, other);
}

void Piece::on_draw() {
  draw_self();
  if (kind() == kinds::floor)
    engine().draw().sprite(sprites::id_of("spr_broking"), std::floor(vida / 10), x, y);
}

}  // namespace cf::match
