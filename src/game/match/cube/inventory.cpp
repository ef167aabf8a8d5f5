/*
 * Keeps what the cube holds and which cell is in hand. Selection runs in two modes, and leaving
 * one stores its cell and item code: cmem and cmem2 for building, wmem and wmem2 for weapons.
 * toggle_mode brings the stored pair back, while picking a cell directly looks its code up anew
 * through set_cell. Pickups enter through take, which raises a stock or fills the lowest free
 * slot.
 */
#include "game/match/cube/inventory.h"

namespace cf::match {

Inventory::Inventory() {
  stock(Stock::Pistol) = 30;
  stock(Stock::Smg) = 50;
  stock(Stock::Shotgun) = 15;
  stock(Stock::Sniper) = 8;
  stock(Stock::Grenade) = 2;
  stock(Stock::Rockets) = 2;
}

int Inventory::code_of_cell(int cell) const {
  if (slot_cell(cell)) return slots[static_cast<std::size_t>(cell)].swep;
  if (cell >= kFirstBuildCell && cell <= 6) return cell - kFirstBuildCell;
  return -1;
}

void Inventory::select_weapon_cell(int cell) {
  if (construction == 1) {
    cmem = using_cell;
    cmem2 = selected;
    construction = 0;
  }
  set_cell(cell);
}

void Inventory::select_build_cell(int cell) {
  if (construction == 0) {
    wmem = using_cell;
    wmem2 = selected;
    construction = 1;
  }
  set_cell(cell);
}

void Inventory::toggle_mode() {
  if (construction == 1) {
    cmem = using_cell;
    cmem2 = selected;
    using_cell = wmem;
    selected = wmem2;
    construction = 0;
  } else {
    wmem = using_cell;
    wmem2 = selected;
    using_cell = cmem;
    selected = cmem2;
    construction = 1;
  }
}

void Inventory::wheel(bool up) {
  int c = using_cell;
  if (construction == 0) {
    if (c > kSlots) return;
    // Adding 3 modulo 4 steps back without going negative: from cell 0, (0 + 3) % 4 gives 3.
    c = up ? (c + 1) % 4 : (c + 3) % 4;
  } else {
    if (slot_cell(c)) return;
    // From the fist cell the wheel enters the build cells at either end.
    if (c == 0)
      c = up ? 4 : 6;
    else
      c = up ? (c == 6 ? 4 : c + 1) : (c == 4 ? 6 : c - 1);
  }
  set_cell(c);
}

void Inventory::empty_slot(int n) {
  Slot& s = slots[static_cast<std::size_t>(n)];
  s.got = false;
  s.swep = -1;
  // Without a kind here, take cannot stack onto the emptied slot.
  s.diedrop = KindId{};
}

bool Inventory::take(const PickupRow& row, int amount) {
  if (row.stacks) {
    for (int n = 1; n <= kSlots; ++n) {
      if (slots[static_cast<std::size_t>(n)].diedrop == row.kind) {
        stock(row.stock) += amount;
        return true;
      }
    }
  }
  for (int n = 1; n <= kSlots; ++n) {
    Slot& s = slots[static_cast<std::size_t>(n)];
    if (s.got) continue;
    s.got = true;
    s.invw = row.sprite;
    if (row.magazine_from_amount) gunbull[static_cast<std::size_t>(n)] = amount;
    s.recharge = row.recharge;
    if (row.charger >= 0) s.charger = row.charger;
    s.swep = row.item;
    // A pickup that lands in the active cell comes into hand at once.
    if (using_cell == n) selected = row.item;
    s.diedrop = row.kind;
    return true;
  }
  return false;
}

}  // namespace cf::match
