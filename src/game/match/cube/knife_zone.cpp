#include "game/match/cube/knife_zone.h"

namespace cf::match {

void KnifeZone::on_step() {
  if (kind() == kinds::knifehit) {
    const Instance* c = engine().first(kinds::cube);
    const LocalPlayer* me = local_player(engine());
    if (c != nullptr && me != nullptr) {
      x = c->x;
      y = c->y;
      image_angle = me->aim();
    }
  }
  image_yscale = mirror_for(image_angle);
}

}  // namespace cf::match
