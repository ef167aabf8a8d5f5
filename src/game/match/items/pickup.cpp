/*
 * Runs a pickup from its creation until something takes it. Its amount travels in the motion
 * direction: on_create or drop_pickup writes it, and the first step reads it into amount_ before
 * gravity is turned on. From then on the steps only watch for the owner to move clear.
 */
#include "game/match/items/pickup.h"

#include <algorithm>
#include <cmath>

namespace cf::match {

void Pickup::on_create() {
  const PickupRow* r = pickup_row(kind());
  if (r == nullptr) return;
  sprite = r->sprite;
  // A spawn point's or chest's pickup keeps its kind's amount; a drop or a received copy sets
  // its own after this.
  if (r->amount_carried) motion.set_direction(r->amount);
}

void Pickup::settle_amount() {
  if (settled_) return;
  settled_ = true;
  const PickupRow& r = row();
  amount_ = r.amount_carried ? static_cast<int>(std::lround(motion.direction())) : r.amount;
  if (r.falls) gravity = 1;
}

int Pickup::amount() const {
  if (settled_) return amount_;
  const PickupRow& r = row();
  // Before the first step the direction still holds the amount, so an early touch reads the same
  // value.
  return r.amount_carried ? static_cast<int>(std::lround(motion.direction())) : r.amount;
}

void Pickup::on_step() {
  settle_amount();
  // Once apart, it stays free even if the owner returns.
  if (owner_apart_) return;
  const PlayerId own = owner;
  auto overlaps = [this](const Instance& o) {
    const Rect a = bbox(), b = o.bbox();
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
  };
  bool over = false;
  if (own == service().self_id()) {
    if (Instance* c = engine().first(kinds::cube)) over = overlaps(*c);
  } else {
    for (Instance* v : engine().all(kinds::other_cube)) {
      if (player_of(*v) == own && overlaps(*v)) over = true;
    }
  }
  // An owner with no cube or view here counts as apart.
  owner_apart_ = !over;
}

bool Pickup::free_for(const Instance& /*taker*/, PlayerId taker_player) const {
  return owner_apart_ || taker_player != owner;
}

void Pickup::on_contact(Instance& other) {
  if (!row().falls || !other.is_a(kinds::floor)) return;
  if (engine().collision_line({x, y}, {x, y + 8}, kinds::floor, this) != nullptr) {
    gravity = 0;
    motion.set_components(0, 0);
    y = other.y - 32;
  } else {
    // No floor within 8 px below means a side was hit, so it bounces back.
    motion.set_hspeed(-motion.hspeed());
  }
}

void drop_pickup(MatchContext& ctx, Engine& engine, KindId kind, double x, double y, int amount) {
  // Runs at least once, so an amount of 0 still makes a pickup; 400 becomes 359 and 41.
  do {
    const int part = std::min(amount, kMaxCarried);
    amount -= part;
    Instance* p = engine.create(kind, x, y);
    if (p == nullptr) return;
    p->motion.set_direction(part);
    sync_new(ctx, *p, SyncKind::Onetime);
  } while (amount > 0);
}

}  // namespace cf::match
