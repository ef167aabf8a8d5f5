/*
 * Draws random loot and announces it to the other clients with sync_new. A spawner waits for its
 * timer, lets only the master's client create something, and then removes itself everywhere. A
 * chest gives its loot on contact, and its image index doubles as the record that it has been
 * opened.
 */
#include "game/match/world/loot.h"

#include "game/common/sounds.h"

namespace cf::match {

namespace {
KindId draw_from(Random& rng, std::span<const KindId> list) {
  // The bound counts as a possible result, so it has to be the last index: 4 for the five
  // ammunition kinds.
  return list[static_cast<std::size_t>(rng.integer(static_cast<std::int64_t>(list.size()) - 1))];
}
}  // namespace

std::span<const KindId> spawn_list(KindId spawner) {
  if (spawner == kinds::spawner) return kSpawnWeapons;
  if (spawner == kinds::spawnammo) return kSpawnAmmo;
  if (spawner == kinds::spawnspecial) return kSpawnSpecial;
  return kSpawnChest;
}

void Spawner::on_timer(int index) {
  if (index != 0) return;
  const LocalPlayer* me = local_player(engine());
  if (me != nullptr && me->master()) {
    // A chest point may draw "nothing", which destroys itself on creation; the alive test keeps it
    // from being announced.
    if (Instance* made = engine().create(draw_from(rng(), spawn_list(kind())), x, y);
        made != nullptr && made->alive())
      sync_new(ctx(), *made, SyncKind::Onetime);
  }
  destroy();
}

void Chest::on_create() {
  image_speed = 0;
  image_index = 0;
  emitter_ = engine().audio().emitter_create();
  engine().audio().emitter_position(emitter_, x, y);
  engine().create(kinds::deco, x, y);
}

void Chest::on_contact(Instance& other) {
  // Contact can repeat while the two overlap, so without this test one opening would give loot
  // again and again.
  if (image_index != 0) return;
  Audio& a = engine().audio();
  a.play_on(emitter_, sounds::id_of("s_chest_open"), 1, false);
  if (other.is_a(kinds::cube)) {
    const std::array loot{draw_from(rng(), kChestWeapons), draw_from(rng(), kSpawnAmmo),
                          draw_from(rng(), kChestOrbs), draw_from(rng(), kSpawnSpecial)};
    std::array<Instance*, 4> made{};
    for (std::size_t i = 0; i < loot.size(); ++i)
      made[i] = engine().create(loot[i], x + (rng().integer(1) == 0 ? -64 : 124), y);
    for (Instance* m : made)
      if (m != nullptr) sync_new(ctx(), *m, SyncKind::Onetime);
    a.play_on(emitter_, sounds::id_of("s_chest_loot"), 1, false);
  }
  image_index = 1;
}

void Chest::on_destroy() {
  engine().audio().emitter_free(emitter_);
}

}  // namespace cf::match
