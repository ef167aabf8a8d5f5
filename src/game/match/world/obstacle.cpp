/*
 * Wears down what stands on the map and draws its state. The hit function takes the health by
 * reference because trees, rocks and wall pieces each keep their own.
 */
#include "game/match/world/obstacle.h"

#include "game/common/rooms.h"
#include "game/match/projectiles/projectile_table.h"

namespace cf::match {

bool obstacle_hit(MatchInstance& self, double& vida, Instance& other) {
  // A projectile is hidden until its first step, so it costs nothing before then.
  if (!other.visible) return false;
  const ObstacleHitRow* row = obstacle_hit(other.kind());
  if (row == nullptr) return false;
  // Health equal to the loss ends the obstacle. At 30 a hit, 100 falls to 70, 40 and 10, and the
  // fourth hit destroys it without giving packs.
  if (vida > row->loss) {
    vida -= row->loss;
    const PlayerId own = owner_of(other);
    if (row->packs > 0 && own == self.service().self_id()) {
      for (int i = 0; i < row->packs; ++i) {
        const double px = self.x + (self.rng().integer(1) == 0 ? -34 : 34);
        Instance* pack = self.engine().create(kinds::orbpt, px, self.y);
        if (pack == nullptr) continue;
        pack->motion.set_hspeed(self.rng().range(-8, 8));
        sync_new(self.ctx(), *pack, SyncKind::Onetime);
      }
    }
    return false;
  }
  self.destroy();
  return true;
}

void Obstacle::on_draw() {
  Draw& d = engine().draw();
  draw_self();
  if (vida < 100)
    d.healthbar(x - 48, y - 4, x + 48, y + 4, vida, Colour(16777215), Colour(255), Colour(65280),
                true, true);
  if (kind() == kinds::tree1) {
    if (const Instance* c = engine().first(kinds::cube)) {
      const double vx = engine().room().views[0].area.x1;
      rot = point_direction(x, y, vx + 640, c->y + 400);
    }
    d.sprite_ext(sprite, 0, x, y, 0.6, 0.4, rot - 270, colours::black, 0.2);
    // Drawn again so that the tree covers its shadow.
    draw_self();
  }
}

void Ground::on_create() {
  if (kind() == kinds::grounder) image_xscale = rooms::kMatchWidth / 96.0;
  image_blend = Colour(65280);
}

void FalseFloor::on_step() {
  if (kind() != kinds::falsefloor) return;
  // Either one is enough to keep the piece.
  if (engine().instance_place(*this, x, y, kinds::tree1) == nullptr &&
      engine().instance_place(*this, x, y, kinds::rock1) == nullptr)
    destroy();
}

}  // namespace cf::match
