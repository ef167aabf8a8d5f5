#pragma once
// Spawn points fill the map on the master's client after 60 steps; chests give their opener a
// weapon, ammunition, an orb pack and a potion.
#include <array>
#include <span>

#include "game/match/context.h"

namespace cf::match {

using K = KindId;
inline constexpr std::array kSpawnWeapons{
    kinds::pistol_pickup, kinds::sg_pickup,    kinds::smg_pickup,     kinds::magicbar_pickup,
    kinds::magnun_pickup, kinds::ak47_pickup,  kinds::grenade_pickup, kinds::sniper_pickup,
    kinds::rocket_pickup, kinds::kunai_pickup, kinds::shuriken_pickup};
inline constexpr std::array kSpawnAmmo{kinds::pistolbull, kinds::sgbull, kinds::smgbull,
                                       kinds::sniperbull, kinds::rocketbull};
inline constexpr std::array kSpawnSpecial{kinds::smalllife, kinds::smallpot, kinds::lifepot,
                                          kinds::bigpot};
inline constexpr std::array kSpawnChest{kinds::chest, kinds::nothing};

inline constexpr std::array kChestWeapons{
    kinds::pistol_pickup,  kinds::sg_pickup,       kinds::smg_pickup,
    kinds::magnun_pickup,  kinds::magicbar_pickup, kinds::ak47_pickup,
    kinds::grenade_pickup, kinds::sniper_pickup,   kinds::rocket_pickup};
inline constexpr std::array kChestOrbs{kinds::orbpack10, kinds::orbpack50};

// What a spawn point kind draws from.
std::span<const KindId> spawn_list(KindId spawner);

class Spawner final : public MatchInstance {
 public:
  void on_create() override { timer[0] = 60; }
  void on_timer(int index) override;
};

class Chest final : public MatchInstance {
 public:
  void on_create() override;
  void on_contact(Instance& other) override;
  void on_destroy() override;

 private:
  EmitterId emitter_;
};

class Nothing final : public MatchInstance {
 public:
  void on_create() override { destroy(); }
};

}  // namespace cf::match
