#pragma once
// The bullets by kind: the damage each deals to a cube, the number it shows, the ramps it stops
// at, and what walls, trees and rocks lose to it.
#include <array>

#include "game/common/kinds.h"

namespace cf::match {

struct BulletRow {
  KindId kind;
  double damage;
  KindId number;  // the damage number shown where it hits a player
  bool stops_ramp1 = true;
  bool stops_ramp2 = true;
};

inline constexpr std::array kBulletTable{
    BulletRow{kinds::bullet3, 3, kinds::damage3},
    BulletRow{kinds::bullet5, 5, kinds::damage, true, false},
    BulletRow{kinds::bullet7, 7, kinds::damage7},
    BulletRow{kinds::bullet10, 10, kinds::damage10},
    BulletRow{kinds::bullet15, 15, kinds::damage15},
    BulletRow{kinds::bullet20, 20, kinds::damage20},
    BulletRow{kinds::bullet30, 30, kinds::damage30},
    BulletRow{kinds::bullet40, 40, kinds::damage40, false, false},
    BulletRow{kinds::bullet50, 50, kinds::damage50},
    BulletRow{kinds::bullet75, 75, kinds::damage75},
};

constexpr const BulletRow* bullet_row(KindId kind) {
  for (const BulletRow& r : kBulletTable)
    if (r.kind == kind) return &r;
  return nullptr;
}

// What a wall, tree or rock loses per step of contact, and the orb packs its shooter gets.
struct ObstacleHitRow {
  KindId kind;
  double loss;
  int packs;
};

inline constexpr std::array kObstacleDamage{
    ObstacleHitRow{kinds::explosion, 30, 0}, ObstacleHitRow{kinds::explo2, 30, 0},
    ObstacleHitRow{kinds::bullet75, 40, 2},  ObstacleHitRow{kinds::bullet50, 30, 2},
    ObstacleHitRow{kinds::bullet40, 30, 2},  ObstacleHitRow{kinds::bullet30, 20, 2},
    ObstacleHitRow{kinds::bullet20, 20, 2},  ObstacleHitRow{kinds::bullet15, 10, 1},
    ObstacleHitRow{kinds::bullet10, 10, 1},  ObstacleHitRow{kinds::bullet7, 10, 1},
    ObstacleHitRow{kinds::bullet5, 10, 1},   ObstacleHitRow{kinds::bullet3, 10, 1},
    ObstacleHitRow{kinds::handp1, 5, 1},     ObstacleHitRow{kinds::handp2, 5, 1},
    ObstacleHitRow{kinds::handp3, 5, 1},
};

constexpr const ObstacleHitRow* obstacle_hit(KindId kind) {
  for (const ObstacleHitRow& r : kObstacleDamage)
    if (r.kind == kind) return &r;
  return nullptr;
}

// The kinds that hit walls, trees and rocks: those of the table and the ones that only stop.
inline bool is_punch(KindId k) {
  return k == kinds::handp1 || k == kinds::handp2 || k == kinds::handp3;
}

}  // namespace cf::match
