#pragma once
// The phone controls, one row each. They drive the cube through simulated keys, so keyboard and
// touch share the cube's handlers; the cell and jump buttons change the cube directly.
#include <array>

#include "game/common/kinds.h"
#include "game/common/sprites.h"
#include "game/match/context.h"

namespace cf::match {

enum class TouchRole : std::uint8_t { Stick, Fire, Jump, Drop, Cell };

struct TouchRow {
  KindId kind;
  int stick;
  double cx, cy, radius;
  TouchRole role;
  SpriteId back;
  int cell = 0;  // Cell: the cell it selects
};

namespace detail {
constexpr SpriteId tspr(std::string_view n) {
  return sprites::id_of(n);
}
}  // namespace detail

inline constexpr std::array kTouchTable{
    TouchRow{kinds::vjoy, 1, 160, 560, 128, TouchRole::Stick, detail::tspr("spr_stick_base")},
    TouchRow{kinds::shoot_button, 2, 1200, 560, 48, TouchRole::Fire,
             detail::tspr("spr_fire_button")},
    TouchRow{kinds::jump_button, 3, 1120, 640, 32, TouchRole::Jump,
             detail::tspr("spr_jump_button")},
    TouchRow{kinds::drop_button, 10, 1232, 672, 16, TouchRole::Drop,
             detail::tspr("spr_drop_button")},
    TouchRow{kinds::wallselect, 4, 968, 552, 24, TouchRole::Cell, detail::tspr("spr_cell_button"),
             4},
    TouchRow{kinds::spikeselect, 5, 1016, 552, 24, TouchRole::Cell, detail::tspr("spr_cell_button"),
             5},
    TouchRow{kinds::orbselect, 6, 1064, 552, 24, TouchRole::Cell, detail::tspr("spr_cell_button"),
             6},
    TouchRow{kinds::psp, 16, 872, 600, 24, TouchRole::Cell, detail::tspr("spr_cell_button"), 0},
    TouchRow{kinds::wep1, 7, 920, 600, 24, TouchRole::Cell, detail::tspr("spr_cell_button"), 1},
    TouchRow{kinds::wep2, 8, 968, 600, 24, TouchRole::Cell, detail::tspr("spr_cell_button"), 2},
    TouchRow{kinds::wep3, 9, 1016, 600, 24, TouchRole::Cell, detail::tspr("spr_cell_button"), 3},
};

class TouchControl final : public MatchInstance {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  const TouchRow* row_ = nullptr;
  SpriteId knob_;
  bool holds_d_ = false, holds_a_ = false;
};

}  // namespace cf::match
