#pragma once
// The player's profile: what the front end loads from the saves and the lobby, and the match
// reads. The front end owns it; a Game holds one.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/sprites.h"

namespace cf {

// What failed writes left unstored. It is held beside the games of a run, so that a restart
// (which reloads the saves) does not lose it: the next load takes it, the next write that
// succeeds stores it, and the game's end tries once more.
struct UnsavedSaves {
  std::optional<double> orbs;  // the balance that config.ini should hold
  // The owned cube and parachute skins that cubes.ini should hold, slot 0 unused, and the orbs
  // paid for those of them that are not on disk, which every balance written keeps meanwhile.
  std::optional<std::vector<int>> own, owns;
  double charge = 0;
};

struct Profile {
  double orbshop = 0;                             // shop balance of orbs
  SpriteId sprite = sprites::kDefaultCube;        // worn cube skin
  SpriteId sprite2 = sprites::kDefaultParachute;  // worn parachute
  double xstorm = 0;                              // x of the storm's left wall: 0, -5000 or -10000
  std::filesystem::path config_ini;               // the save that holds the balance
  // Orbs paid for skins that are not on disk yet. Every balance written meanwhile leaves them
  // in, so that no charge is stored without its skin.
  double unstored_charge = 0;
  // The orbs that this game's match has added to the balance, at the end of a life or on its
  // quit, stored or not: every balance that this game writes afterwards, its end's included,
  // keeps them (the balance above is the one loaded, until the restart loads it again).
  double match_orbs = 0;
  std::shared_ptr<UnsavedSaves> unsaved;  // none: a failed write is only reported
};

// The balance that config.ini holds for the profile, with `more` orbs: the one in memory with
// the match's orbs and the charge of unstored skins.
double stored_balance(const Profile& profile, double more = 0);

// Writes the balance (stored_balance, with `more` orbs) to `config_ini`; the other keys stay.
// On failure it returns the reason, naming the file, and keeps the balance in `unsaved`.
std::optional<std::string> save_balance(const Profile& profile,
                                        const std::filesystem::path& config_ini, double more = 0);

}  // namespace cf
