/*
 * Registers each row of the match's sound table under its number.
 */
#include "game/common/sounds.h"

namespace cf::sounds {

void add_sounds(Assets& assets) {
  for (const SoundRow& r : kSoundTable)
    assets.add(SoundDef{SoundId{r.number}, std::string(r.name)});
}

}  // namespace cf::sounds
