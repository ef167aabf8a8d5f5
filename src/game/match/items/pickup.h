#pragma once
// A pickup lying in the match: a weapon or potion for a slot, ammunition or orbs. The cube's and
// the remote views' touch rules take it; the pickup itself only falls (orbs) and keeps its
// amount, which arrives in its direction and is read once, before gravity can turn it.
#include "game/match/context.h"
#include "game/match/items/pickup_table.h"

namespace cf::match {

class Pickup final : public OwnedMatchInstance {
 public:
  const PickupRow& row() const { return *pickup_row(kind()); }
  // What it gives: its carried amount or its kind's worth.
  int amount() const;
  // False while the cube or view of the player who made it still overlaps it: a dropped item is
  // not taken straight back, and a dead player's drops are left to the others.
  bool free_for(const Instance& taker, PlayerId taker_player) const;

  void on_create() override;
  void on_step() override;
  void on_contact(Instance& other) override;

 private:
  void settle_amount();
  bool settled_ = false;
  int amount_ = 0;
  bool owner_apart_ = false;
};

// Makes a pickup of `kind` carrying `amount` at (x, y) and synchronises it once. Amounts above
// what a direction carries are split into several pickups that add up to it.
void drop_pickup(MatchContext& ctx, Engine& engine, KindId kind, double x, double y, int amount);

}  // namespace cf::match
