#include "game/match/world/scenery.h"

#include <array>

#include "game/common/sounds.h"

namespace cf::match {

namespace {
// The volume the sun and the moon give the night and twilight loops; the day loop keeps its
// own until the first twilight under a sun lowers it to the same.
constexpr double kAmbienceGain = 0.6;
}  // namespace

void DropShip::on_create() {
  motion.set_hspeed(20);
  emitter_ = engine().audio().emitter_create();
  engine().audio().emitter_position(emitter_, x, y);
  engine().audio().play_on(emitter_, sounds::id_of("s_ship"), 1, false);
}

void DropShip::on_step() {
  if (engine().count(kinds::particle) < 20) {
    if (Instance* p = engine().create(kinds::particle, x - 110, y + rng().range(-15, 31))) {
      const double s = rng().range(0.25, 1);
      p->image_xscale = p->image_yscale = s;
      p->motion.set_motion(180, 10 * s);
    }
  }
  engine().audio().emitter_position(emitter_, x, y);
}

void Celestial::on_create() {
  motion.set_motion(45, 0.3);
}

void Celestial::on_step() {
  Room& room = engine().room();
  const double h = room.height;
  const bool is_sun = kind() == kinds::sun;
  const double night = is_sun ? (y - h / 1.1) / 100 : (h / 1.42 - y) / 100;
  const double twilight = is_sun ? (y - h / 1.5) / 100 : (h - y) / 100;
  if (room.backgrounds.size() > 2) {
    room.backgrounds[2].alpha = night;
    room.backgrounds[1].alpha = twilight;
  }
  if (y < -200) {
    // The ambience rules below still hold in this last step.
    engine().create(is_sun ? kinds::moon : kinds::sun, xstart, ystart);
    destroy();
  }
  Audio& a = engine().audio();
  const SoundId dia = sounds::id_of("s_dia"), amanecer = sounds::id_of("s_amanecer"),
                noche = sounds::id_of("s_noche");
  if (night > 0.9) {
    if (!a.is_playing(noche)) a.set_gain(a.play(noche, 1, true), kAmbienceGain);
    a.stop_all(amanecer);
    a.stop_all(dia);
  }
  if (twilight > 0.9 && night < 0.05) {
    if (!a.is_playing(amanecer)) {
      a.set_gain(a.play(amanecer, 1, true), kAmbienceGain);
      // At once: a day loop still playing drops to it too.
      if (is_sun) {
        ctx().day_gain = kAmbienceGain;
        a.set_gain(ctx().day_loop, kAmbienceGain);
      }
    }
    a.stop_all(noche);
  }
  if (twilight < 0.05 && night < 0.05) {
    if (!a.is_playing(dia)) {
      ctx().day_loop = a.play(dia, 1, true);
      a.set_gain(ctx().day_loop, ctx().day_gain);
    }
    a.stop_all(noche);
    a.stop_all(amanecer);
  }
}

void Clouder::on_create() {
  static constexpr std::array kinds_of{kinds::cloud, kinds::cloud2, kinds::cloud3};
  for (int i = 0; i < 30; ++i)
    engine().create(kinds_of[static_cast<std::size_t>(rng().integer(2))], x, y);
}

void Cloud::on_create() {
  x = rng().range(0, engine().room().width);
  y = rng().range(128, 324);
  image_xscale = image_yscale = rng().range(1, 2);
  motion.set_hspeed(rng().range(0.3, 1));
}

void Cloud::on_outside_room() {
  const Room& r = engine().room();
  const Rect b = bbox();
  // Just back inside the opposite edge, so that it does not count as outside again.
  if (b.x1 >= r.width) x -= r.width + (b.x2 - b.x1) - 1;
  if (b.x2 <= 0) x += r.width + (b.x2 - b.x1) - 1;
  if (b.y1 >= r.height) y -= r.height + (b.y2 - b.y1) - 1;
  if (b.y2 <= 0) y += r.height + (b.y2 - b.y1) - 1;
}

}  // namespace cf::match
