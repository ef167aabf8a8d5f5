/*
 * Each step moves a knifehit zone to the aim and mirrors any zone to its angle.
 */
#include "game/match/cube/knife_zone.h"

namespace cf::match {

void KnifeZone::on_step() {
  if (kind() == kinds::knifehit) follow_aim(*this);
  image_yscale = mirror_for(image_angle);
}

}  // namespace cf::match
