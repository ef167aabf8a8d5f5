#pragma once
// The sounds of the match, named by their role.
#include <array>
#include <string_view>

#include "platform/assets.h"

namespace cf::sounds {

struct SoundRow {
  int number;
  std::string_view name;
};

inline constexpr std::array kSoundTable{
    SoundRow{0, "s_stormsiren"},
    SoundRow{1, "s_instorm"},
    SoundRow{2, "s_dia"},
    SoundRow{3, "s_amanecer"},
    SoundRow{4, "s_noche"},
    SoundRow{5, "s_ship"},
    SoundRow{6, "s_death"},
    SoundRow{7, "s_win"},
    SoundRow{8, "s_quit"},
    SoundRow{9, "snd_drop"},
    SoundRow{10, "s_rechargefast"},
    SoundRow{11, "s_reloadak47"},
    SoundRow{12, "s_rechargesg"},
    SoundRow{13, "s_reloadsnip"},
    SoundRow{14, "s_slurp"},
    SoundRow{15, "s_light_shot"},
    SoundRow{16, "s_shotgun_shot"},
    SoundRow{17, "s_magnum_shot"},
    SoundRow{18, "s_sniper_shot"},
    SoundRow{19, "s_rifle_shot"},
    SoundRow{20, "s_kunai_throw"},
    SoundRow{21, "s_kunai_hit"},
    SoundRow{22, "s_shuriken_throw1"},
    SoundRow{23, "s_shuriken_throw2"},
    SoundRow{24, "s_shuriken_hit"},
    SoundRow{25, "s_flesh_hit"},
    SoundRow{26, "s_spell_cast1"},
    SoundRow{27, "s_spell_cast2"},
    SoundRow{28, "s_spell_impact"},
    SoundRow{29, "s_grenade_throw"},
    SoundRow{30, "s_rocket_launch"},
    SoundRow{31, "s_blast"},
    SoundRow{32, "s_player_hit1"},
    SoundRow{33, "s_player_hit2"},
    SoundRow{34, "s_player_hit3"},
    SoundRow{35, "s_player_hit4"},
    SoundRow{36, "s_player_hit5"},
    SoundRow{37, "s_solid_hit1"},
    SoundRow{38, "s_solid_hit2"},
    SoundRow{39, "s_solid_hit3"},
    SoundRow{40, "s_chest_open"},
    SoundRow{41, "s_chest_loot"},
    // Stopped by a bullet of 15 as it ends; no rule of the match starts it.
    SoundRow{42, "s_airmissile"},
};

constexpr SoundId id_of(std::string_view name) {
  for (const SoundRow& r : kSoundTable)
    if (r.name == name) return SoundId{r.number};
  return SoundId{};
}

// The three sounds whose gain the sun and the moon lower: the ambience loops.
inline constexpr std::array kAmbience{id_of("s_dia"), id_of("s_amanecer"), id_of("s_noche")};

void add_sounds(Assets& assets);

}  // namespace cf::sounds
