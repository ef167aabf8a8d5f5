/*
 * Decides what the selected item does when fired and completes its reload or drink later. fire
 * either shoots, or starts a wait by setting st.rech, pending_timer_ and one of the cube's timers;
 * timer then finishes the wait if it is still the pending one. Rounds in the hand are in
 * inv.gunbull under the cell in use, spare ones in inv.stock.
 */
#include "game/match/cube/firing.h"

#include <algorithm>

#include "game/match/cube/cube.h"

namespace cf::match {

// The cube's timer itself runs on; when it ends, timer finds nothing pending and changes nothing.
void Firing::cancel() {
  c_.st.rech = 0;
  pending_timer_ = -1;
}

void Firing::begin_reload(const ItemRow& row) {
  // A wait under way is not restarted, so holding the fire key cannot put off its end. A negative
  // reload_timer marks an item that does not reload.
  if (c_.st.rech != 0 || row.reload_timer < 0) return;
  c_.st.rech = 1;
  pending_timer_ = row.reload_timer;
  c_.timer[static_cast<std::size_t>(row.reload_timer)] = row.reload_time;
}

void Firing::begin_drink(const ItemRow& row) {
  if (c_.st.rech != 0) return;
  c_.engine().audio().play(sounds::id_of("s_slurp"), 1, false);
  c_.st.rech = 1;
  pending_timer_ = row.drink_timer;
  c_.timer[static_cast<std::size_t>(row.drink_timer)] = row.drink_time;
}

void Firing::shoot(const ItemRow& row, double direction) {
  const KindId k =
      row.projectiles[static_cast<std::size_t>(c_.rng().integer(row.projectile_count - 1))];
  Instance* p = c_.engine().create(k, c_.x, c_.y - (row.above ? 8 : 0));
  if (p == nullptr) return;
  p->motion.set_speed(row.speed);
  p->motion.set_direction(direction);
  // Sent after speed and direction are set, as a one-time sync has to carry them.
  sync_new(c_.ctx(), *p, SyncKind::Onetime);
}

void Firing::fire() {
  CubeState& s = c_.st;
  Inventory& inv = c_.inv;
  const ItemRow* row = item(inv.selected);
  if (row == nullptr) return;
  switch (row->cls) {
    case ItemClass::Fist:
      if (s.canshoot != 1) return;
      s.canshoot = 0;
      s.hit = 1;
      c_.timer[1] = row->cooldown;
      shoot(*row, s.msangle);
      cancel();
      return;
    case ItemClass::Firearm:
    case ItemClass::Throwable: {
      // st.canshoot limits the rate while the key is held: it returns to 1 when timer 1 ends the
      // cooldown.
      if (s.canshoot != 1 || c_.shootvec()) return;
      double& mag = inv.gunbull[static_cast<std::size_t>(inv.using_cell)];
      if (mag >= 1) {
        mag -= 1;
        s.canshoot = 0;
        c_.timer[1] = row->cooldown;
        // Code 6 spends one round on three projectiles: an aim of 90 sends them at 90, 80 and 100.
        if (row->code == 6) {
          for (double off : {0.0, -10.0, 10.0})
            shoot(*row, s.msangle + off);
        } else {
          shoot(*row, s.msangle);
        }
        // A shot breaks off a reload, so one that loads round by round can be cut short.
        cancel();
      } else {
        begin_reload(*row);
      }
      return;
    }
    case ItemClass::Potion:
      begin_drink(*row);
      return;
    default:
      return;
  }
}

void Firing::key_r() {
  const ItemRow* row = item(c_.inv.selected);
  if (row == nullptr || c_.st.rech != 0 || row->r_threshold <= 0) return;
  // R reloads early, but only below the item's threshold; at or above it the key does nothing.
  if (c_.inv.gunbull[static_cast<std::size_t>(c_.inv.using_cell)] < row->r_threshold)
    begin_reload(*row);
}

bool Firing::timer(int index) {
  if (index < 2 || index > 9) return false;
  Engine& e = c_.engine();
  CubeState& s = c_.st;
  Inventory& inv = c_.inv;
  // Tells the awaited timer from one left running by a cancelled wait.
  const bool pending = s.rech == 1 && pending_timer_ == index;
  if (index == 8 || index == 9) {
    if (pending) {
      const ItemRow* row = item(inv.selected);
      if (row != nullptr && row->cls == ItemClass::Potion) {
        // May pass 100; Cube::on_step cuts both values back.
        s.shield += row->shield_gain;
        s.vida += row->health_gain;
      }
      if (inv.slot_cell(inv.using_cell)) inv.empty_slot(inv.using_cell);
      inv.selected = -1;
      inv.using_cell = 0;
      cancel();
    }
    e.audio().stop_all(sounds::id_of("s_slurp"));
    return true;
  }
  if (!pending) return true;
  const ItemRow* row = item(inv.selected);
  if (row == nullptr || row->stock == Stock::None) {
    cancel();
    return true;
  }
  double& mag = inv.gunbull[static_cast<std::size_t>(inv.using_cell)];
  double& stock = inv.stock(row->stock);
  // A slot cell has its own magazine size, which goes before the item's.
  const int size = inv.slot_cell(inv.using_cell)
                       ? inv.slots[static_cast<std::size_t>(inv.using_cell)].charger
                       : row->magazine;
  // Moves as much as fits or as much as there is. With size 30 and 12 in the hand, a stock of 50
  // gives 30 and leaves 32, a stock of 10 gives 22 and leaves none.
  auto whole = [&](bool sound) {
    const double missing = size - mag;
    if (stock > missing) {
      mag += missing;
      stock -= missing;
    } else if (stock > 0) {
      mag += stock;
      stock = 0;
    } else {
      return;
    }
    if (sound && row->reload_sound) e.audio().play(row->reload_sound, 1, false);
  };
  switch (row->reload) {
    case ReloadKind::OnePerPeriod:
      // Loads one round and sets the same timer again. It returns without cancel, so the wait
      // stays pending until the magazine is full or the stock is gone.
      if (stock > 0 && mag < size) {
        e.audio().play(row->reload_sound, 1, false);
        mag += 1;
        stock -= 1;
        c_.timer[static_cast<std::size_t>(index)] = row->reload_time;
        return true;
      }
      break;
    case ReloadKind::WholeMagazine:
      whole(index != 7);
      break;
    case ReloadKind::Throwable:
      // The last one has been thrown and no spare is left, so the item leaves its cell and nothing
      // stays selected.
      if (stock <= 0) {
        if (inv.slot_cell(inv.using_cell)) inv.empty_slot(inv.using_cell);
        inv.selected = -1;
        inv.using_cell = 0;
      } else if (row->code == 11) {
        whole(false);
      } else {
        // Kunai, shuriken and the magic bar have no magazine size: the stock goes into the hand.
        mag += stock;
        stock = 0;
      }
      break;
    case ReloadKind::None:
      break;
  }
  cancel();
  return true;
}

}  // namespace cf::match
