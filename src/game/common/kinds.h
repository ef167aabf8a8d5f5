/*
 * Holds the shared table that ties each object kind's name to its number, and the lookups in both
 * directions. The table is checked for order at compile time, then id_of() turns names into
 * numbers and CF_KIND uses it to make one constant per kind. A second list names the kinds that
 * may be created from a peer's message, and travels() tests an id against it by going through the
 * same table. The collectibles are the exception to one row per kind: a row gives the first of
 * ten, and the others are reached by adding an index.
 */
#pragma once
// One numbering of object kinds for the whole build. Synchronised instances travel as these
// numbers, so every client of a build must share the table. Numbers without a row are free.
#include <array>
#include <string_view>

#include "platform/base/ids.h"

namespace cf::kinds {

// The number identifies the kind in synchronised data; the name serves the lookups and has to be
// spelt exactly like the identifier given to CF_KIND.
struct KindRow {
  int number;
  std::string_view name;
};

// Rows in number order; kind_rows_are_ordered() below keeps them so.
inline constexpr std::array kKindTable{
    KindRow{0, "particle"}, KindRow{1, "diecle"}, KindRow{2, "diecle2"}, KindRow{3, "orb"},
    KindRow{4, "cube"}, KindRow{5, "other_cube"}, KindRow{7, "ORV"}, KindRow{9, "floor"},
    KindRow{23, "ramp1"}, KindRow{24, "ramp2"}, KindRow{25, "spike"}, KindRow{26, "pistol_pickup"},
    KindRow{27, "magicbar_pickup"}, KindRow{28, "grenade_pickup"}, KindRow{29, "kunai_pickup"},
    KindRow{30, "shuriken_pickup"}, KindRow{31, "rocket_pickup"}, KindRow{32, "smg_pickup"},
    KindRow{33, "sg_pickup"}, KindRow{34, "knife_pickup"}, KindRow{35, "magnun_pickup"},
    KindRow{36, "ak47_pickup"}, KindRow{37, "sniper_pickup"}, KindRow{38, "knifehit"},
    KindRow{39, "knifehit2"}, KindRow{44, "jump_pad"}, KindRow{45, "bullet3"},
    KindRow{46, "bkunai"}, KindRow{47, "handp1"}, KindRow{48, "handp2"}, KindRow{49, "handp3"},
    KindRow{50, "bulletgrenade"}, KindRow{51, "misil"}, KindRow{52, "bullet5"},
    KindRow{53, "bshuriken"}, KindRow{54, "spell"}, KindRow{55, "bullet7"}, KindRow{56, "bullet10"},
    KindRow{57, "bullet15"}, KindRow{58, "bullet20"}, KindRow{59, "bullet30"},
    KindRow{60, "bullet40"}, KindRow{61, "bullet50"}, KindRow{62, "bullet75"},
    KindRow{76, "pistolbull"}, KindRow{77, "rocketbull"}, KindRow{78, "smgbull"},
    KindRow{79, "sgbull"}, KindRow{80, "sniperbull"}, KindRow{81, "smallpot"},
    KindRow{82, "bigpot"}, KindRow{83, "smalllife"}, KindRow{84, "lifepot"}, KindRow{86, "tree1"},
    // Kinds of the match that carry no fixed number.
    KindRow{87, "rock1"}, KindRow{88, "path"}, KindRow{89, "editabled"}, KindRow{90, "falsefloor"},
    KindRow{91, "grounder"}, KindRow{92, "ground"}, KindRow{93, "storml"}, KindRow{94, "stormr"},
    KindRow{95, "shootchecker"}, KindRow{96, "drop_ship"}, KindRow{97, "sun"}, KindRow{98, "moon"},
    KindRow{99, "clouder"}, KindRow{100, "deco"}, KindRow{101, "return_button"},
    KindRow{102, "spawner"}, KindRow{103, "spawnammo"}, KindRow{104, "cloud"},
    KindRow{105, "cloud2"}, KindRow{106, "cloud3"}, KindRow{107, "spawnspecial"},
    KindRow{108, "spawnchest"}, KindRow{109, "hit_flash"}, KindRow{110, "spellhit"},
    KindRow{111, "hitthings"}, KindRow{112, "damage"}, KindRow{113, "damage3"},
    KindRow{114, "damage7"}, KindRow{115, "damage10"}, KindRow{116, "damage15"},
    KindRow{117, "damage20"}, KindRow{118, "damage30"}, KindRow{119, "damage40"},
    KindRow{120, "damage50"}, KindRow{121, "damage75"}, KindRow{122, "vjoy"},
    KindRow{123, "shoot_button"}, KindRow{124, "jump_button"}, KindRow{125, "drop_button"},
    KindRow{126, "wallselect"}, KindRow{127, "spikeselect"}, KindRow{128, "orbselect"},
    KindRow{129, "psp"}, KindRow{130, "wep1"}, KindRow{131, "wep2"}, KindRow{132, "wep3"},
    KindRow{133, "pickup"},  // parent of every pickup kind
    KindRow{147, "orbpt"}, KindRow{148, "orbpack10"}, KindRow{149, "orbpack50"},
    KindRow{150, "redorb"}, KindRow{199, "explosion"}, KindRow{200, "explo2"},
    KindRow{201, "chest"}, KindRow{202, "nothing"}, KindRow{235, "hurtstorm"},
    // The front end's kinds start at 240 (game/frontend numbers the rest); these are the ones the
    // match names.
    KindRow{240, "inter"}, KindRow{241, "logo"}, KindRow{242, "lobby"},
    KindRow{243, "nickname_field"}, KindRow{244, "login"},
    KindRow{250, "tumbra_pickup1"},  // 250..259 the ten collectibles
    KindRow{260, "gem_pickup1"},     // 260..269 the ten gems
};

// The kinds that other clients may create from a synchronisation: every other number that a
// peer sends is refused.
inline constexpr std::array<std::string_view, 49> kTravelling{"particle",
                                                              "orb",
                                                              "floor",
                                                              "spike",
                                                              "path",
                                                              "pistol_pickup",
                                                              "magicbar_pickup",
                                                              "grenade_pickup",
                                                              "kunai_pickup",
                                                              "shuriken_pickup",
                                                              "rocket_pickup",
                                                              "smg_pickup",
                                                              "sg_pickup",
                                                              "knife_pickup",
                                                              "magnun_pickup",
                                                              "ak47_pickup",
                                                              "sniper_pickup",
                                                              "bullet3",
                                                              "bkunai",
                                                              "handp1",
                                                              "handp2",
                                                              "handp3",
                                                              "bulletgrenade",
                                                              "misil",
                                                              "bullet5",
                                                              "bshuriken",
                                                              "spell",
                                                              "bullet7",
                                                              "bullet10",
                                                              "bullet15",
                                                              "bullet20",
                                                              "bullet30",
                                                              "bullet40",
                                                              "bullet50",
                                                              "bullet75",
                                                              "pistolbull",
                                                              "rocketbull",
                                                              "smgbull",
                                                              "sgbull",
                                                              "sniperbull",
                                                              "smallpot",
                                                              "bigpot",
                                                              "smalllife",
                                                              "lifepot",
                                                              "orbpt",
                                                              "orbpack10",
                                                              "orbpack50",
                                                              "redorb",
                                                              "chest"};

// Compares each row with the one before it, starting at index 1 so that i - 1 is valid. Equal
// numbers fail as well as falling ones, so passing also proves that no number is used twice: 5
// followed by 7 is fine, 7 followed by 7 is not. Gaps are allowed, and names are not compared.
constexpr bool kind_rows_are_ordered() {
  for (std::size_t i = 1; i < kKindTable.size(); ++i)
    if (kKindTable[i - 1].number >= kKindTable[i].number) return false;
  return true;
}
// Stops the build when a row is added out of order or reuses a number.
static_assert(kind_rows_are_ordered());

// The number of a kind by its name; -1 names nothing. Used at compile time for the constants.
constexpr KindId id_of(std::string_view name) {
  // The table is in number order, not name order, so the search goes row by row and the first
  // equal name wins.
  for (const KindRow& r : kKindTable)
    if (r.name == name) return KindId{r.number};
  return KindId{};
}
// Tells whether a kind is in kTravelling. The test is on the exact kind, not its parent:
// pistol_pickup passes, but its parent pickup does not, and neither do the tumbra and gem
// collectibles. A new kind that peers must be able to create needs a name in that list as well as
// a row in the table.
constexpr bool travels(KindId id) {
  // Each listed name is looked up in the table again, so a name without a row would become the
  // default KindId, and travels() would then accept that id. All the names listed now have rows.
  for (std::string_view n : kTravelling)
    if (id_of(n) == id) return true;
  return false;
}
// The reverse of id_of(), for numbers that have a row. The returned view points at a string
// literal, so it stays valid for the whole run.
constexpr std::string_view name_of(KindId id) {
  for (const KindRow& r : kKindTable)
    if (r.number == id.value) return r.name;
  // Empty for a free number such as 6, for the second to tenth collectible of each set, such as
  // 251, and for the front end's numbers from 270 on. Callers that print or compare the name have
  // to expect that.
  return {};
}

// Holds for both sets. The blocks leave no room for more: 250 + 9 = 259 is directly below the
// first gem, and 260 + 9 = 269 is directly below front_kinds::kFirst.
inline constexpr int kCollectibleCount = 10;

// The # operator turns the identifier into the text to look up, so CF_KIND(orb) defines orb as
// id_of("orb"), which is KindId 3. An identifier without a row still compiles and holds the
// default KindId, so the row has to be added together with the constant.
#define CF_KIND(n) inline constexpr KindId n = id_of(#n)
CF_KIND(particle);
CF_KIND(diecle);
CF_KIND(diecle2);
CF_KIND(orb);
CF_KIND(cube);
CF_KIND(other_cube);
// Numbers follow the rows and not the order of these constants: other_cube is 5, ORV 7 and floor
// 9.
CF_KIND(ORV);
// Shares its name with the C library's floor, so a using-directive for this namespace can make a
// plain floor ambiguous; qualify it as kinds::floor.
CF_KIND(floor);
CF_KIND(ramp1);
CF_KIND(ramp2);
CF_KIND(spike);
CF_KIND(pistol_pickup);
CF_KIND(magicbar_pickup);
CF_KIND(grenade_pickup);
CF_KIND(kunai_pickup);
CF_KIND(shuriken_pickup);
CF_KIND(rocket_pickup);
CF_KIND(smg_pickup);
CF_KIND(sg_pickup);
CF_KIND(knife_pickup);
CF_KIND(magnun_pickup);
CF_KIND(ak47_pickup);
CF_KIND(sniper_pickup);
CF_KIND(knifehit);
CF_KIND(knifehit2);
CF_KIND(jump_pad);
// Digits in a name are no part of the number: bullet3 is 45, bullet5 is 52 and bullet7 is 55.
CF_KIND(bullet3);
CF_KIND(bkunai);
CF_KIND(handp1);
CF_KIND(handp2);
CF_KIND(handp3);
CF_KIND(bulletgrenade);
CF_KIND(misil);
CF_KIND(bullet5);
CF_KIND(bshuriken);
CF_KIND(spell);
CF_KIND(bullet7);
CF_KIND(bullet10);
CF_KIND(bullet15);
CF_KIND(bullet20);
CF_KIND(bullet30);
CF_KIND(bullet40);
CF_KIND(bullet50);
CF_KIND(bullet75);
CF_KIND(pistolbull);
CF_KIND(rocketbull);
CF_KIND(smgbull);
CF_KIND(sgbull);
CF_KIND(sniperbull);
CF_KIND(smallpot);
CF_KIND(bigpot);
CF_KIND(smalllife);
CF_KIND(lifepot);
CF_KIND(tree1);
CF_KIND(rock1);
// Its row stands in the group without fixed numbers, yet path is in kTravelling, so 88 may arrive
// from another client.
CF_KIND(path);
CF_KIND(editabled);
CF_KIND(falsefloor);
CF_KIND(grounder);
CF_KIND(ground);
CF_KIND(storml);
CF_KIND(stormr);
CF_KIND(shootchecker);
CF_KIND(drop_ship);
CF_KIND(sun);
CF_KIND(moon);
CF_KIND(clouder);
CF_KIND(deco);
CF_KIND(return_button);
CF_KIND(spawner);
CF_KIND(spawnammo);
CF_KIND(cloud);
CF_KIND(cloud2);
CF_KIND(cloud3);
CF_KIND(spawnspecial);
CF_KIND(spawnchest);
CF_KIND(hit_flash);
CF_KIND(spellhit);
CF_KIND(hitthings);
CF_KIND(damage);
CF_KIND(damage3);
CF_KIND(damage7);
CF_KIND(damage10);
CF_KIND(damage15);
CF_KIND(damage20);
CF_KIND(damage30);
CF_KIND(damage40);
CF_KIND(damage50);
CF_KIND(damage75);
CF_KIND(vjoy);
CF_KIND(shoot_button);
CF_KIND(jump_button);
CF_KIND(drop_button);
CF_KIND(wallselect);
CF_KIND(spikeselect);
CF_KIND(orbselect);
CF_KIND(psp);
CF_KIND(wep1);
CF_KIND(wep2);
CF_KIND(wep3);
CF_KIND(pickup);
CF_KIND(orbpt);
CF_KIND(orbpack10);
CF_KIND(orbpack50);
CF_KIND(redorb);
CF_KIND(explosion);
CF_KIND(explo2);
// chest is in kTravelling, while its neighbours in the table, explosion, explo2 and nothing, are
// not.
CF_KIND(chest);
CF_KIND(nothing);
CF_KIND(hurtstorm);
CF_KIND(inter);
CF_KIND(logo);
CF_KIND(lobby);
CF_KIND(nickname_field);
CF_KIND(login);
// The base of its block: 250 has a row, and 251 to 259 must stay out of the table because
// tumbra_pickup() hands them out.
CF_KIND(tumbra_pickup1);
CF_KIND(gem_pickup1);
#undef CF_KIND

// The collectibles of the map: tumbra_pickup1 + i and gem_pickup1 + i, i from 0 to 9.
constexpr KindId tumbra_pickup(int i) {
  // i must be from 0 to 9 and is not checked: 9 gives 259, while 10 would give 260, the first gem.
  return KindId{tumbra_pickup1.value + i};
}
// Same rule for i: 9 gives 269, while 10 would give 270, the front end's back_button.
constexpr KindId gem_pickup(int i) {
  return KindId{gem_pickup1.value + i};
}

}  // namespace cf::kinds
