#pragma once
// The pickups: what each gives the cube that touches it, the amount it carries by default, and
// whether a remote player's touch removes it.
#include <array>

#include "game/common/kinds.h"
#include "game/common/sprites.h"
#include "game/match/items/item_table.h"

namespace cf::match {

enum class PickupClass : std::uint8_t { Slot, Ammo, Orbs };
enum class RemoteTake : std::uint8_t { WhileFree, Always };

struct PickupRow {
  KindId kind;
  PickupClass cls;
  SpriteId sprite;   // its look, and the slot icon when it fills a slot
  int item = -1;     // item code (slots)
  int charger = -1;  // magazine size written into the slot; -1 leaves it
  int recharge = 0;  // the stock key shown on the HUD
  bool magazine_from_amount = true;
  bool stacks = false;        // adds to its stock when a slot already holds the kind
  Stock stock = Stock::None;  // ammunition: the stock it raises
  int amount = 0;             // default amount; orbs: what it is worth unless it carries its own
  RemoteTake remote = RemoteTake::Always;
  bool falls = false;
  bool amount_carried = true;  // the amount rides in the direction
};

namespace detail {
constexpr SpriteId pspr(std::string_view n) {
  return sprites::id_of(n);
}
}  // namespace detail

inline constexpr std::array kPickupTable{
    PickupRow{kinds::pistol_pickup, PickupClass::Slot, detail::pspr("spr_inv_pistol"), 4, 12, 4,
              true, false, Stock::None, 12, RemoteTake::WhileFree},
    PickupRow{kinds::magicbar_pickup, PickupClass::Slot, detail::pspr("spr_inv_magicbar"), 19, 0,
              19, true, false, Stock::None, 40, RemoteTake::WhileFree},
    PickupRow{kinds::grenade_pickup, PickupClass::Slot, detail::pspr("spr_inv_grenade"), 11, 2, 11,
              true, true, Stock::Grenade, 1, RemoteTake::Always},
    PickupRow{kinds::kunai_pickup, PickupClass::Slot, detail::pspr("spr_inv_kunai"), 17, 0, 17,
              true, true, Stock::Kunai, 10, RemoteTake::Always},
    PickupRow{kinds::shuriken_pickup, PickupClass::Slot, detail::pspr("spr_inv_shuriken"), 18, 0,
              18, true, true, Stock::Shuriken, 6, RemoteTake::Always},
    PickupRow{kinds::rocket_pickup, PickupClass::Slot, detail::pspr("spr_inv_rocket"), 12, 2, 12,
              true, false, Stock::None, 1, RemoteTake::WhileFree},
    PickupRow{kinds::smg_pickup, PickupClass::Slot, detail::pspr("spr_inv_smg"), 5, 22, 5, true,
              false, Stock::None, 22, RemoteTake::WhileFree},
    PickupRow{kinds::sg_pickup, PickupClass::Slot, detail::pspr("spr_inv_shotgun"), 6, 6, 6, true,
              false, Stock::None, 6, RemoteTake::WhileFree},
    PickupRow{kinds::knife_pickup, PickupClass::Slot, detail::pspr("spr_inv_knife"), 7, -1, 0,
              false, false, Stock::None, 0, RemoteTake::WhileFree, false, false},
    PickupRow{kinds::magnun_pickup, PickupClass::Slot, detail::pspr("spr_inv_magnum"), 8, 5, 4,
              true, false, Stock::None, 5, RemoteTake::WhileFree},
    PickupRow{kinds::ak47_pickup, PickupClass::Slot, detail::pspr("spr_inv_ak47"), 9, 32, 5, true,
              false, Stock::None, 32, RemoteTake::WhileFree},
    PickupRow{kinds::sniper_pickup, PickupClass::Slot, detail::pspr("spr_inv_sniper"), 10, 1, 10,
              true, false, Stock::None, 1, RemoteTake::WhileFree},
    PickupRow{kinds::smallpot, PickupClass::Slot, detail::pspr("spr_inv_smallpot"), 13, 0, 0, true,
              false, Stock::None, 0, RemoteTake::Always, false, false},
    PickupRow{kinds::bigpot, PickupClass::Slot, detail::pspr("spr_inv_bigpot"), 15, 0, 0, true,
              false, Stock::None, 0, RemoteTake::Always, false, false},
    PickupRow{kinds::smalllife, PickupClass::Slot, detail::pspr("spr_inv_smalllife"), 14, 0, 0,
              true, false, Stock::None, 0, RemoteTake::Always, false, false},
    PickupRow{kinds::lifepot, PickupClass::Slot, detail::pspr("spr_inv_lifepot"), 16, 0, 0, true,
              false, Stock::None, 0, RemoteTake::Always, false, false},
    PickupRow{kinds::pistolbull, PickupClass::Ammo, detail::pspr("spr_pistolbull"), -1, -1, 0,
              false, false, Stock::Pistol, 12},
    PickupRow{kinds::rocketbull, PickupClass::Ammo, detail::pspr("spr_rocketbull"), -1, -1, 0,
              false, false, Stock::Rockets, 3},
    PickupRow{kinds::smgbull, PickupClass::Ammo, detail::pspr("spr_smgbull"), -1, -1, 0, false,
              false, Stock::Smg, 22},
    PickupRow{kinds::sgbull, PickupClass::Ammo, detail::pspr("spr_sgbull"), -1, -1, 0, false, false,
              Stock::Shotgun, 6},
    PickupRow{kinds::sniperbull, PickupClass::Ammo, detail::pspr("spr_sniperbull"), -1, -1, 0,
              false, false, Stock::Sniper, 5},
    PickupRow{kinds::orbpt, PickupClass::Orbs, detail::pspr("spr_orbpt"), -1, -1, 0, false, false,
              Stock::None, 2, RemoteTake::Always, true, false},
    PickupRow{kinds::orbpack10, PickupClass::Orbs, detail::pspr("spr_orbpack10"), -1, -1, 0, false,
              false, Stock::None, 10, RemoteTake::Always, true, false},
    PickupRow{kinds::orbpack50, PickupClass::Orbs, detail::pspr("spr_orbpack50"), -1, -1, 0, false,
              false, Stock::None, 50, RemoteTake::Always, true, false},
    PickupRow{kinds::redorb, PickupClass::Orbs, detail::pspr("spr_redorb"), -1, -1, 0, false, false,
              Stock::None, 0, RemoteTake::Always, true, true},
};

constexpr const PickupRow* pickup_row(KindId kind) {
  for (const PickupRow& r : kPickupTable)
    if (r.kind == kind) return &r;
  return nullptr;
}

// The largest amount that travels unchanged in a direction.
inline constexpr int kMaxCarried = 359;

}  // namespace cf::match
