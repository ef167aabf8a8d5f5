/*
 * Describes each holdable item as one constant row, so that firing, reloading, drinking and
 * drawing can work from data instead of a branch per item. Code finds a row through item, which
 * maps codes -1 to 19 onto indexes 0 to 20 and answers null for anything else. A compile-time
 * check keeps the row order in step with the codes. Slots and pickups refer to items by these
 * codes, and stock_of_key turns a slot's code into the ammunition count to show.
 */
#pragma once
// Everything the cube can hold, by item code, and how it fires, reloads or is drunk.
#include <array>
#include <optional>

#include "game/common/kinds.h"
#include "game/common/sounds.h"
#include "game/common/sprites.h"

namespace cf::match {

// The ammunition stocks, and the index of each in the cube's stock array.
enum class Stock : int {
  // Index 0 is None, so items that use no ammunition still have a valid index and the real stocks
  // start at 1.
  None,
  Pistol,
  Smg,
  Shotgun,
  Sniper,
  Grenade,
  Rockets,
  Kunai,
  Shuriken,
  Magic
};
// Counts None as well. It sizes the stock array, so a stock added to the enum needs this raised
// too, or its index would run past the end.
inline constexpr int kStockCount = 10;

// In the table the pistol, shotgun and magnun use OnePerPeriod, the smg, ak47, sniper and rocket
// WholeMagazine, and the grenade, kunai, shuriken and magicbar Throwable.
enum class ReloadKind : std::uint8_t { None, OnePerPeriod, WholeMagazine, Throwable };
enum class ItemClass : std::uint8_t { Fist, Build, Firearm, Melee, Throwable, Potion };

// The table fills this struct by position, so field order matters: a field inserted in the middle
// shifts the values after it in the longer rows. Rows may stop early and take the defaults for the
// rest, as the knife does after second_hand, which leaves it with no projectiles, stock or reload.
struct ItemRow {
  int code;
  ItemClass cls;
  KindId pickup;     // the pickup kind it drops as; none for the fist and build pieces
  SpriteId held;     // drawn at the cube's centre, turned to the aim
  // draw_held draws this hand before the item, so the weapon covers it; the ak47 and sniper rows
  // set it.
  bool second_hand;  // spr_hand2 under the weapon
  // Firing.
  int cooldown = 0;
  double speed = 0;
  std::array<KindId, 4> projectiles{};
  // How many leading entries of projectiles are filled. It is written by hand and must match the
  // list: the sniper names two kinds and gives 2, leaving the last two entries at their default.
  int projectile_count = 0;
  bool above = false;  // made 8 pixels above the centre
  // Magazine and reload.
  Stock stock = Stock::None;
  // For items with a stock, the pickup table repeats this number as charger, such as 32 for the
  // ak47, so the two are changed together.
  int magazine = 0;
  // Items can share a timer: the pistol and magnun use 2, the smg and ak47 use 3, and the
  // throwables use 6. An index alone therefore does not tell which item is being reloaded.
  int reload_timer = -1;
  // Set per item even where the timer is shared: 50 for the smg, 60 for the ak47, both on timer 3.
  int reload_time = 0;
  ReloadKind reload = ReloadKind::None;
  SoundId reload_sound{};
  int r_threshold = 0;  // R reloads while fewer are left; 0 no R reload
  // Potions.
  int drink_timer = -1;
  // The small potions take 75 and the big ones 125.
  int drink_time = 0;
  // Each potion row fills just one of these, matching its timer: 8 goes with shield, 9 with
  // health. Item 15, for example, has timer 8, time 125, shield 50 and health 0.
  double shield_gain = 0, health_gain = 0;
};

namespace detail {
using K = KindId;
using S = SpriteId;
constexpr SoundId snd(std::string_view n) {
  return sounds::id_of(n);
}
// Must be constexpr because kItemTable is: names become ids during compilation, and drawing a held
// item needs no lookup by name.
constexpr SpriteId spr(std::string_view n) {
  return sprites::id_of(n);
}
}  // namespace detail

// Indexed by code + 1.
inline constexpr std::array<ItemRow, 21> kItemTable{{
    {-1,
     ItemClass::Fist,
     {},
     detail::spr("spr_nothing"),
     false,
     15,
     0,
     {kinds::handp1, kinds::handp2, kinds::handp3},
     3},
    {0, ItemClass::Build, {}, detail::spr("spr_handcube"), false},
    {1, ItemClass::Build, {}, detail::spr("spr_handspike"), false},
    {2, ItemClass::Build, {}, detail::spr("spr_handorb"), false},
    {3, ItemClass::Build, {}, detail::spr("spr_handpath"), false},
    {4,
     ItemClass::Firearm,
     kinds::pistol_pickup,
     detail::spr("spr_pistol"),
     false,
     12,
     19,
     {kinds::bullet5, kinds::bullet3, kinds::bullet7, kinds::bullet10},
     4,
     false,
     Stock::Pistol,
     12,
     2,
     20,
     ReloadKind::OnePerPeriod,
     detail::snd("s_rechargefast"),
     12},
    {5,
     ItemClass::Firearm,
     kinds::smg_pickup,
     detail::spr("spr_smg"),
     false,
     7,
     22,
     {kinds::bullet5, kinds::bullet10, kinds::bullet15, kinds::bullet20},
     4,
     false,
     Stock::Smg,
     22,
     3,
     50,
     ReloadKind::WholeMagazine,
     detail::snd("s_reloadak47"),
     22},
    {6,
     ItemClass::Firearm,
     kinds::sg_pickup,
     detail::spr("spr_shootgun"),
     false,
     40,
     15,
     {kinds::bullet15, kinds::bullet20, kinds::bullet30},
     3,
     false,
     Stock::Shotgun,
     6,
     4,
     30,
     ReloadKind::OnePerPeriod,
     detail::snd("s_rechargesg"),
     6},
    {7, ItemClass::Melee, kinds::knife_pickup, detail::spr("spr_knife"), false},
    {8,
     ItemClass::Firearm,
     kinds::magnun_pickup,
     detail::spr("spr_magnun"),
     false,
     50,
     18,
     {kinds::bullet30, kinds::bullet40},
     2,
     false,
     Stock::Pistol,
     5,
     2,
     20,
     ReloadKind::OnePerPeriod,
     detail::snd("s_rechargefast"),
     5},
    {9,
     ItemClass::Firearm,
     kinds::ak47_pickup,
     detail::spr("spr_ak47"),
     true,
     4,
     25,
     {kinds::bullet5, kinds::bullet7, kinds::bullet15},
     3,
     false,
     Stock::Smg,
     32,
     3,
     60,
     ReloadKind::WholeMagazine,
     detail::snd("s_reloadak47"),
     32},
    {10,
     ItemClass::Firearm,
     kinds::sniper_pickup,
     detail::spr("spr_sniper"),
     true,
     8,
     24,
     {kinds::bullet50, kinds::bullet75},
     2,
     false,
     Stock::Sniper,
     1,
     5,
     70,
     ReloadKind::WholeMagazine,
     detail::snd("s_reloadsnip"),
     1},
    {11,
     ItemClass::Throwable,
     kinds::grenade_pickup,
     detail::spr("spr_grenade"),
     false,
     8,
     15,
     {kinds::bulletgrenade},
     1,
     true,
     Stock::Grenade,
     2,
     6,
     15,
     ReloadKind::Throwable,
     {},
     1},
    {12,
     ItemClass::Firearm,
     kinds::rocket_pickup,
     detail::spr("spr_rocket"),
     false,
     30,
     15,
     {kinds::misil},
     1,
     false,
     Stock::Rockets,
     2,
     7,
     35,
     ReloadKind::WholeMagazine,
     {},
     1},
    {13,
     ItemClass::Potion,
     kinds::smallpot,
     detail::spr("spr_smallpot"),
     false,
     0,
     0,
     {},
     0,
     false,
     Stock::None,
     0,
     -1,
     0,
     ReloadKind::None,
     {},
     0,
     8,
     75,
     25,
     0},
    {14,
     ItemClass::Potion,
     kinds::smalllife,
     detail::spr("spr_smallife"),
     false,
     0,
     0,
     {},
     0,
     false,
     Stock::None,
     0,
     -1,
     0,
     ReloadKind::None,
     {},
     0,
     9,
     75,
     0,
     25},
    {15,
     ItemClass::Potion,
     kinds::bigpot,
     detail::spr("spr_bigpot"),
     false,
     0,
     0,
     {},
     0,
     false,
     Stock::None,
     0,
     -1,
     0,
     ReloadKind::None,
     {},
     0,
     8,
     125,
     50,
     0},
    {16,
     ItemClass::Potion,
     kinds::lifepot,
     detail::spr("spr_lifepot"),
     false,
     0,
     0,
     {},
     0,
     false,
     Stock::None,
     0,
     -1,
     0,
     ReloadKind::None,
     {},
     0,
     9,
     125,
     0,
     50},
    {17,
     ItemClass::Throwable,
     kinds::kunai_pickup,
     detail::spr("spr_kunai"),
     false,
     15,
     23,
     {kinds::bkunai},
     1,
     true,
     Stock::Kunai,
     0,
     6,
     15,
     ReloadKind::Throwable},
    {18,
     ItemClass::Throwable,
     kinds::shuriken_pickup,
     detail::spr("spr_shuriken"),
     false,
     15,
     17,
     {kinds::bshuriken},
     1,
     true,
     Stock::Shuriken,
     0,
     6,
     15,
     ReloadKind::Throwable},
    {19,
     ItemClass::Throwable,
     kinds::magicbar_pickup,
     detail::spr("spr_magicbar"),
     false,
     15,
     17,
     {kinds::spell},
     1,
     true,
     Stock::Magic,
     0,
     6,
     15,
     ReloadKind::Throwable},
}};

// The pointer leads into the constant table, so it stays valid and nobody frees it. Callers have
// to test for null, since a code can come from another player's published selection.
constexpr const ItemRow* item(int code) {
  // The upper bound is written out, so a row added for code 20 stays unreachable until this is
  // raised.
  if (code < -1 || code > 19) return nullptr;
  return &kItemTable[static_cast<std::size_t>(code + 1)];
}

// item trusts position alone, so a row out of place would hand out another item's data. Index 5
// must hold code 4, for instance; the assertion below stops the build otherwise.
constexpr bool item_rows_are_ordered() {
  for (std::size_t i = 0; i < kItemTable.size(); ++i)
    if (kItemTable[i].code != static_cast<int>(i) - 1) return false;
  return true;
}
static_assert(item_rows_are_ordered());

// Which stock the HUD shows by the item code a slot's `recharge` holds.
constexpr Stock stock_of_key(int key) {
  const ItemRow* r = item(key);
  // Keys below 4 are the fist and build pieces. The knife and potions carry key 0, as does a slot
  // never filled, and so show no count. A key may also name a different item with the same stock:
  // the magnun's is 4, which leads to the pistol row and its stock.
  if (r == nullptr || key < 4) return Stock::None;
  return r->stock;
}

}  // namespace cf::match
