#pragma once
// What the cube holds: seven cells (the fist, three item slots, three build cells), the slot
// records, the ammunition stocks and the two selection modes.
#include <array>

#include "game/match/items/item_table.h"
#include "game/match/items/pickup_table.h"

namespace cf::match {

inline constexpr int kSlots = 3;
inline constexpr int kFirstBuildCell = 4;

struct Slot {
  bool got = false;
  int swep = -1;     // item code, -1 empty
  int charger = 0;   // magazine size
  int recharge = 0;  // the stock key the HUD shows
  SpriteId invw;     // icon
  KindId diedrop;    // the pickup kind it drops as at death; none
};

class Inventory {
 public:
  Inventory();

  int using_cell = 0;  // active cell 0..6
  int selected = -1;   // the code in hand
  int construction = 0;
  int cmem = 4, cmem2 = 0, wmem = 1, wmem2 = 4;
  std::array<Slot, kSlots + 1> slots{};  // 1..3
  std::array<double, 7> gunbull{};       // magazines by cell
  std::array<double, kStockCount> stocks{};

  double& stock(Stock s) { return stocks[static_cast<std::size_t>(s)]; }
  double stock(Stock s) const { return stocks[static_cast<std::size_t>(s)]; }
  int code_of_cell(int cell) const;
  bool slot_cell(int cell) const { return cell >= 1 && cell <= kSlots; }
  bool all_full() const { return slots[1].got && slots[2].got && slots[3].got; }

  // Keys 1 to 4, F1 to F3, Q and the wheel.
  void select_weapon_cell(int cell);
  void select_build_cell(int cell);
  void toggle_mode();
  void wheel(bool up);
  // The touch buttons set a cell directly.
  void set_cell(int cell) {
    using_cell = cell;
    selected = code_of_cell(cell);
  }
  void empty_slot(int n);
  // Takes a slot pickup; false when there was no room (or nothing to stack on).
  bool take(const PickupRow& row, int amount);
};

}  // namespace cf::match
