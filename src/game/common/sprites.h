#pragma once
// The sprites of the match: number, name, frame size, frames, origin and contact shape. Sizes,
// origins, frame counts and shapes are rules of the game (landing heights, reach, the life of a
// flash or an explosion), so they are fixed here and the pictures follow them.
#include <array>
#include <string_view>

#include "platform/assets.h"

namespace cf::sprites {

struct SpriteRow {
  int number;
  std::string_view name;
  int width, height, frames;
  double ox, oy;  // origin in the frame
  ShapeKind shape = ShapeKind::Rectangle;
  // Rectangle or ellipse box in frame pixels; all zero means the whole frame. For a polygon,
  // the kind of triangle: 1 rising to the right, 2 rising to the left.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

using enum ShapeKind;
// The front end's skins (game/common/skins.h) take 1 to 8, 10 to 23, 38 to 43, 55 and 160 to
// 179; 0 and 9 are the skins worn when nothing else is saved.
inline constexpr std::array kSpriteTable{
    SpriteRow{0, "spr_cube", 48, 48, 1, 24, 24},
    SpriteRow{9, "spr_parachute", 96, 72, 1, 48, 64, None},
    SpriteRow{30, "spr_floor", 48, 48, 1, 24, 24},
    // Ground is deep, so that a cube falling 120 pixels a step lands on its top; its origin
    // lies 24 below the top, as a floor block's does, for the landing height.
    SpriteRow{31, "spr_ground", 480, 960, 1, 240, 24},
    SpriteRow{32, "spr_grounder", 96, 960, 1, 0, 24},
    SpriteRow{33, "spr_falsefloor", 48, 48, 1, 24, 24},
    SpriteRow{34, "spr_ramp1", 96, 96, 1, 48, 48, Polygon, 1},
    SpriteRow{35, "spr_ramp2", 96, 96, 1, 48, 48, Polygon, 2},
    SpriteRow{36, "spr_spike", 48, 48, 1, 24, 24, Rectangle, 4, 16, 44, 48},
    SpriteRow{37, "spr_orb", 48, 48, 1, 24, 24, Ellipse},
    // Covers the widest view (1600 by 900) with the margins it is placed at.
    SpriteRow{44, "spr_hurtstorm", 1700, 1000, 1, 0, 0},
    // The reach in front of the cube that must be free for a shot.
    SpriteRow{45, "spr_shootchecker", 40, 8, 1, 0, 4},
    SpriteRow{46, "spr_ship", 384, 128, 1, 192, 64, None},
    SpriteRow{47, "spr_sun", 128, 128, 1, 64, 64, None},
    SpriteRow{48, "spr_moon", 128, 128, 1, 64, 64, None},
    SpriteRow{49, "spr_cloud", 192, 96, 1, 96, 48},
    SpriteRow{50, "spr_cloud2", 256, 96, 1, 128, 48},
    SpriteRow{51, "spr_cloud3", 160, 80, 1, 80, 40},
    SpriteRow{52, "spr_deco", 96, 96, 1, 48, 48, None},
    SpriteRow{53, "spr_chest", 64, 48, 2, 32, 24},
    SpriteRow{54, "spr_particle", 8, 8, 1, 4, 4, None},
    SpriteRow{56, "spr_return", 64, 48, 2, 0, 0},
    SpriteRow{57, "spr_spawner", 32, 32, 1, 16, 16, None},
    SpriteRow{58, "spr_bullet", 24, 6, 1, 12, 3},
    SpriteRow{59, "spr_bkunai", 32, 8, 1, 16, 4},
    SpriteRow{60, "spr_bshuriken", 24, 24, 1, 12, 12, Ellipse},
    SpriteRow{61, "spr_spell", 32, 32, 4, 16, 16, Ellipse},
    // A punch stands in front of the fist: 8 frames at 2 a step, 4 steps of reach.
    SpriteRow{62, "spr_punch", 40, 40, 8, -8, 20},
    SpriteRow{63, "spr_bgrenade", 16, 16, 1, 8, 8, Ellipse},
    SpriteRow{64, "spr_misil", 32, 12, 3, 16, 6},
    SpriteRow{65, "spr_hit_flash", 48, 48, 5, 24, 24, None},
    SpriteRow{66, "spr_spellhit", 64, 64, 6, 32, 32, None},
    SpriteRow{67, "spr_hitthings", 32, 32, 4, 16, 16, None},
    SpriteRow{68, "spr_damage", 32, 16, 2, 16, 8, None},
    SpriteRow{69, "spr_damage3", 32, 16, 2, 16, 8, None},
    SpriteRow{70, "spr_damage7", 32, 16, 2, 16, 8, None},
    SpriteRow{71, "spr_damage10", 32, 16, 2, 16, 8, None},
    SpriteRow{72, "spr_damage15", 32, 16, 2, 16, 8, None},
    SpriteRow{73, "spr_damage20", 32, 16, 2, 16, 8, None},
    SpriteRow{74, "spr_damage30", 32, 16, 2, 16, 8, None},
    SpriteRow{75, "spr_damage40", 32, 16, 2, 16, 8, None},
    SpriteRow{76, "spr_damage50", 32, 16, 2, 16, 8, None},
    SpriteRow{77, "spr_damage75", 32, 16, 2, 16, 8, None},
    // The explosions harm for as many steps as they have frames.
    SpriteRow{78, "spr_explosion", 192, 192, 15, 96, 96, Ellipse},
    SpriteRow{79, "spr_explo2", 160, 160, 12, 80, 80, Ellipse},
    // The knife's reach starts past the holder's own body.
    SpriteRow{80, "spr_knifehit", 40, 24, 1, -16, 12},
    SpriteRow{81, "spr_nothing", 8, 8, 1, 4, 4, None},
    SpriteRow{82, "spr_handcube", 24, 24, 1, -8, 12, None},
    SpriteRow{83, "spr_handspike", 24, 24, 1, -8, 12, None},
    SpriteRow{84, "spr_handorb", 24, 24, 1, -8, 12, None},
    SpriteRow{85, "spr_handpath", 24, 24, 1, -8, 12, None},
    SpriteRow{86, "spr_pistol", 32, 16, 1, -8, 8, None},
    SpriteRow{87, "spr_smg", 40, 16, 1, -8, 8, None},
    SpriteRow{88, "spr_shootgun", 48, 16, 1, -8, 8, None},
    SpriteRow{89, "spr_knife", 32, 12, 1, -8, 6, None},
    SpriteRow{90, "spr_magnun", 36, 16, 1, -8, 8, None},
    SpriteRow{91, "spr_ak47", 56, 16, 1, -8, 8, None},
    SpriteRow{92, "spr_sniper", 64, 16, 1, -8, 8, None},
    SpriteRow{93, "spr_grenade", 16, 16, 1, -8, 8, None},
    SpriteRow{94, "spr_rocket", 56, 20, 1, -8, 10, None},
    SpriteRow{95, "spr_smallpot", 16, 20, 1, -8, 10, None},
    SpriteRow{96, "spr_smallife", 16, 20, 1, -8, 10, None},
    SpriteRow{97, "spr_bigpot", 20, 28, 1, -8, 14, None},
    SpriteRow{98, "spr_lifepot", 20, 28, 1, -8, 14, None},
    SpriteRow{99, "spr_kunai", 28, 8, 1, -8, 4, None},
    SpriteRow{100, "spr_shuriken", 16, 16, 1, -8, 8, None},
    SpriteRow{101, "spr_magicbar", 32, 8, 1, -8, 4, None},
    SpriteRow{102, "spr_hand", 12, 12, 1, -20, 6, None},
    SpriteRow{103, "spr_hand2", 12, 12, 1, -32, 6, None},
    // Pickups lie on the ground; their shape is what a cube touches.
    SpriteRow{104, "spr_inv_pistol", 32, 32, 1, 16, 16},
    SpriteRow{105, "spr_inv_smg", 32, 32, 1, 16, 16},
    SpriteRow{106, "spr_inv_shotgun", 32, 32, 1, 16, 16},
    SpriteRow{107, "spr_inv_knife", 32, 32, 1, 16, 16},
    SpriteRow{108, "spr_inv_magnum", 32, 32, 1, 16, 16},
    SpriteRow{109, "spr_inv_ak47", 32, 32, 1, 16, 16},
    SpriteRow{110, "spr_inv_sniper", 32, 32, 1, 16, 16},
    SpriteRow{111, "spr_inv_grenade", 32, 32, 1, 16, 16},
    SpriteRow{112, "spr_inv_rocket", 32, 32, 1, 16, 16},
    SpriteRow{113, "spr_inv_smallpot", 32, 32, 1, 16, 16},
    SpriteRow{114, "spr_inv_smalllife", 32, 32, 1, 16, 16},
    SpriteRow{115, "spr_inv_bigpot", 32, 32, 1, 16, 16},
    SpriteRow{116, "spr_inv_lifepot", 32, 32, 1, 16, 16},
    SpriteRow{117, "spr_inv_kunai", 32, 32, 1, 16, 16},
    SpriteRow{118, "spr_inv_shuriken", 32, 32, 1, 16, 16},
    SpriteRow{119, "spr_inv_magicbar", 32, 32, 1, 16, 16},
    SpriteRow{120, "spr_pistolbull", 32, 24, 1, 16, 12},
    SpriteRow{121, "spr_rocketbull", 32, 24, 1, 16, 12},
    SpriteRow{122, "spr_smgbull", 32, 24, 1, 16, 12},
    SpriteRow{123, "spr_sgbull", 32, 24, 1, 16, 12},
    SpriteRow{124, "spr_sniperbull", 32, 24, 1, 16, 12},
    SpriteRow{125, "spr_orbpt", 24, 24, 1, 12, 12, Ellipse},
    SpriteRow{126, "spr_orbpack10", 24, 24, 1, 12, 12, Ellipse},
    SpriteRow{127, "spr_orbpack50", 32, 32, 1, 16, 16, Ellipse},
    SpriteRow{128, "spr_redorb", 32, 32, 1, 16, 16, Ellipse},
    SpriteRow{129, "spr_space1", 48, 48, 1, 0, 0, None},
    SpriteRow{130, "spr_space2", 48, 48, 1, 0, 0, None},
    SpriteRow{131, "spr_space3", 48, 48, 1, 0, 0, None},
    SpriteRow{132, "spr_pspace", 48, 48, 1, 0, 0, None},
    SpriteRow{133, "spr_invorb", 32, 32, 1, 16, 16, None},
    SpriteRow{134, "spr_invspike", 32, 32, 1, 16, 16, None},
    SpriteRow{135, "spr_invwall", 32, 32, 1, 16, 16, None},
    SpriteRow{136, "spr_qtools", 48, 48, 1, 0, 0, None},
    SpriteRow{137, "spr_orbs", 64, 24, 1, 0, 0, None},
    SpriteRow{138, "spr_kills", 20, 20, 1, 0, 0, None},
    SpriteRow{139, "spr_selected", 52, 52, 1, 26, 26, None},
    SpriteRow{140, "spr_minimap", 1986, 271, 1, 0, 0, None},
    SpriteRow{141, "spr_sky_day", 1280, 800, 1, 0, 0, None},
    SpriteRow{142, "spr_sky_twilight", 1280, 800, 1, 0, 0, None},
    SpriteRow{143, "spr_sky_night", 1280, 800, 1, 0, 0, None},
    SpriteRow{144, "spr_stick_base", 256, 256, 1, 128, 128, None},
    SpriteRow{145, "spr_knob", 96, 96, 1, 48, 48, None},
    SpriteRow{146, "spr_knob_right", 96, 96, 1, 48, 48, None},
    SpriteRow{147, "spr_knob_left", 96, 96, 1, 48, 48, None},
    SpriteRow{148, "spr_fire_button", 96, 96, 1, 48, 48, None},
    SpriteRow{149, "spr_jump_button", 64, 64, 1, 32, 32, None},
    SpriteRow{150, "spr_drop_button", 32, 32, 1, 16, 16, None},
    SpriteRow{151, "spr_cell_button", 48, 48, 1, 24, 24, None},
    SpriteRow{152, "spr_button_knob", 32, 32, 1, 16, 16, None},
    // Moved here so that the front end's fixed skin numbers (38 to 43, 55) stay free.
    SpriteRow{153, "spr_path", 48, 48, 1, 24, 24},
    SpriteRow{154, "spr_jump_pad", 48, 16, 1, 24, 8},
    SpriteRow{155, "spr_tree", 96, 192, 1, 48, 96, Rectangle, 32, 0, 64, 192},
    SpriteRow{156, "spr_rock", 96, 64, 1, 48, 32, Ellipse},
    SpriteRow{157, "spr_broking", 48, 48, 11, 24, 24, None},
    SpriteRow{158, "spr_storm", 64, 64, 1, 32, 0, None},
    SpriteRow{159, "spr_diecle", 96, 96, 1, 48, 48, None},
};

constexpr SpriteId id_of(std::string_view name) {
  for (const SpriteRow& r : kSpriteTable)
    if (r.name == name) return SpriteId{r.number};
  return SpriteId{};
}

constexpr bool sprite_rows_are_ordered() {
  for (std::size_t i = 1; i < kSpriteTable.size(); ++i)
    if (kSpriteTable[i - 1].number >= kSpriteTable[i].number) return false;
  return true;
}
static_assert(sprite_rows_are_ordered());

inline constexpr SpriteId kDefaultCube{0};
inline constexpr SpriteId kDefaultParachute{9};

// Adds every row to the assets.
void add_sprites(Assets& assets);

}  // namespace cf::sprites
