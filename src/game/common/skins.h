#pragma once
// The cube and parachute skins. A skin number is the number of its sprite: saves hold it and
// other players draw it from the player variables "sprite" and "sprite2", so the numbers are
// fixed for every build. The catalogues are the numbers by which the shop's remote
// configuration and the moderators' panel name a skin.
#include <array>
#include <optional>
#include <string_view>

#include "platform/assets.h"

namespace cf::skins {

enum class SkinKind : std::uint8_t { Cube, Parachute };

struct SkinRow {
  int number;
  std::string_view name;
  SkinKind kind;
};

using enum SkinKind;
inline constexpr std::array kSkinTable{
    SkinRow{1, "spr_pibbet", Cube},
    SkinRow{2, "spr_guitar", Cube},
    SkinRow{3, "spr_souls", Cube},
    SkinRow{4, "spr_flune", Cube},
    SkinRow{5, "spr_tovan", Cube},
    SkinRow{6, "spr_kexo", Cube},
    SkinRow{7, "spr_twisto", Cube},
    SkinRow{8, "spr_creeper", Cube},
    SkinRow{10, "spr_starter", Cube},
    SkinRow{11, "spr_pstarter", Parachute},
    SkinRow{12, "spr_army", Cube},
    SkinRow{13, "spr_vexil", Cube},
    SkinRow{14, "spr_dromp", Cube},
    SkinRow{15, "spr_fanta", Cube},
    SkinRow{16, "spr_vexil2", Cube},
    SkinRow{17, "spr_vexil3", Cube},
    SkinRow{18, "spr_vexil4", Cube},
    SkinRow{19, "spr_vexil5", Cube},
    SkinRow{20, "spr_magi1", Cube},
    SkinRow{21, "spr_magi2", Cube},
    SkinRow{22, "spr_magi3", Cube},
    SkinRow{23, "spr_magi4", Cube},
    SkinRow{38, "spr_magi5", Cube},
    SkinRow{39, "spr_vault1", Cube},
    SkinRow{40, "spr_vault2", Cube},
    SkinRow{41, "spr_vault3", Cube},
    SkinRow{42, "spr_vault4", Cube},
    SkinRow{43, "spr_vault5", Cube},
    SkinRow{55, "spr_magipmax", Parachute},
    SkinRow{160, "spr_ppibbet", Parachute},
    SkinRow{161, "spr_pguitar", Parachute},
    SkinRow{162, "spr_psouls", Parachute},
    SkinRow{163, "spr_pflune", Parachute},
    SkinRow{164, "spr_ptovan", Parachute},
    SkinRow{165, "spr_pkexo", Parachute},
    SkinRow{166, "spr_paratwisto", Parachute},
    SkinRow{167, "spr_paracreeper", Parachute},
    SkinRow{168, "spr_parmy", Parachute},
    SkinRow{169, "spr_pvexil", Parachute},
    SkinRow{170, "spr_pdromp", Parachute},
    SkinRow{171, "spr_pfanta", Parachute},
    SkinRow{172, "spr_paravexil2", Parachute},
    SkinRow{173, "spr_paravexil3", Parachute},
    SkinRow{174, "spr_paravexil4", Parachute},
    SkinRow{175, "spr_paravexil5", Parachute},
    SkinRow{176, "spr_magip1", Parachute},
    SkinRow{177, "spr_magip2", Parachute},
    SkinRow{178, "spr_magip3", Parachute},
    SkinRow{179, "spr_magip4", Parachute},
};

constexpr SpriteId id_of(std::string_view name) {
  for (const SkinRow& r : kSkinTable)
    if (r.name == name) return SpriteId{r.number};
  return SpriteId{};
}

// Fixed numbers.
inline constexpr int kEmptyCube = 0;
inline constexpr int kEmptyParachute = 9;
inline constexpr int kFirstCube = 10;
inline constexpr int kFirstParachute = 11;
inline constexpr int kGemCube = 38;
inline constexpr int kGemParachute = 55;
inline constexpr std::array kVaultCubes{39, 40, 41, 42, 43};

inline constexpr std::array<std::string_view, 22> kCubeCatalogue{
    "spr_pibbet", "spr_guitar", "spr_souls",   "spr_flune",  "spr_tovan",  "spr_vault1",
    "spr_kexo",   "spr_twisto", "spr_creeper", "spr_army",   "spr_vexil",  "spr_dromp",
    "spr_fanta",  "spr_vexil2", "spr_vexil3",  "spr_vexil4", "spr_vexil5", "spr_magi1",
    "spr_magi2",  "spr_magi3",  "spr_magi4",   "spr_magi5"};
inline constexpr std::array<std::string_view, 21> kParachuteCatalogue{
    "spr_ppibbet",    "spr_pguitar",    "spr_psouls",     "spr_pflune",      "spr_ptovan",
    "spr_magipmax",   "spr_pkexo",      "spr_paratwisto", "spr_paracreeper", "spr_parmy",
    "spr_pvexil",     "spr_pdromp",     "spr_pfanta",     "spr_paravexil2",  "spr_paravexil3",
    "spr_paravexil4", "spr_paravexil5", "spr_magip1",     "spr_magip2",      "spr_magip3",
    "spr_magip4"};

// The skin of a catalogue number; nothing for a number outside the catalogue or a fraction.
std::optional<SpriteId> catalogue_skin(SkinKind kind, double number);
// Whether a number names a skin of that kind.
bool is_skin(SkinKind kind, int number);

void add_skins(Assets& assets);

}  // namespace cf::skins
