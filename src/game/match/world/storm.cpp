/*
 * Runs the storm's clock and walls, the overlay's pulse and the aim probe. The left wall owns the
 * clock, creates the right one and moves it through a handle, so the right wall only sizes itself.
 */
#include "game/match/world/storm.h"

#include "game/common/sounds.h"
#include "game/common/sprites.h"

namespace cf::match {

namespace {
void stretch(Instance& wall) {
  const auto* def = wall.engine().assets().sprite(wall.sprite);
  // The fallback height of 1 avoids a division by zero when the sprite is missing.
  const double h = def != nullptr && def->height > 0 ? def->height : 1;
  wall.image_yscale = wall.engine().room().height / h;
}
}  // namespace

void StormLeft::on_create() {
  stretch(*this);
  y = 0;
  x = ctx().profile.xstorm;
  if (Instance* r = engine().create(kinds::stormr, x + engine().room().width + kSafeExtra, 0))
    right = r->handle();
  fase = 0;
  temp = 0;
  sec = 15;
  mins = 1;
}

void StormLeft::on_step() {
  if (fase < 6) ++temp;
  if (temp == kStepsPerSecond) {
    temp = 0;
    --sec;
  }
  if (fase == 1 || fase == 3 || fase == 5) {
    x += kWallStep;
    if (Instance* r = engine().find(right)) r->x -= kWallStep;
  }
  if (sec < 0) {
    sec = 59;
    --mins;
  }
  // The clock passes through 0:00 before it turns over: 16 seconds from 1:15, then 60 more, make
  // the 76 of a phase. The siren sounds on leaving an even phase, just as the walls start to move.
  // Phase 6 is final, since temp no longer counts.
  if (mins < 0) {
    if (fase == 5) {
      fase = 6;
      mins = 0;
      sec = 0;
    } else {
      if (fase % 2 == 0) engine().audio().play(sounds::id_of("s_stormsiren"), 1, false);
      ++fase;
      mins = 1;
      sec = 15;
    }
  }
}

void StormRight::on_create() {
  stretch(*this);
}

void StormOverlay::on_create() {
  loop_ = engine().audio().play(sounds::id_of("s_instorm"), 1, true);
  mode = 0;
}

void StormOverlay::on_step() {
  const Rect& v = engine().room().views[0].area;
  x = v.x1 - 24;
  y = v.y1 - 24;
  if (mode == 0) {
    if (image_alpha > 0)
      image_alpha -= 0.025;
    else
      mode = 1;
  }
  // Tested after the fade-out, so the rise begins in the step that ends it. Each direction takes
  // about 40 steps.
  if (mode == 1) {
    if (image_alpha < 1)
      image_alpha += 0.025;
    else
      mode = 0;
  }
}

void StormOverlay::on_destroy() {
  engine().audio().stop(loop_);
}

void AimProbe::on_step() {
  if (follow_aim(*this)) image_yscale = mirror_for(image_angle);
  blocked = engine().instance_place(*this, x, y, kinds::floor) != nullptr ||
            engine().instance_place(*this, x, y, kinds::tree1) != nullptr ||
            engine().instance_place(*this, x, y, kinds::rock1) != nullptr;
}

}  // namespace cf::match
