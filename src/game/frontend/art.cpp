/*
 * Registers the front end's pictures, large font and sounds.
 */
#include "game/frontend/art.h"

namespace cf::front::art {

void add_art(Assets& assets) {
  for (const ArtRow& r : kArtTable) {
    SpriteDef d;
    d.id = SpriteId{r.number};
    d.name = std::string(r.name);
    d.width = r.width;
    d.height = r.height;
    d.frames = r.frames;
    // The volume track, 16 by 116, gets origin (8, 0); centred, it would be (8, 58).
    d.origin = {r.width / 2.0, r.name == "spr_soundbar" ? 0.0 : r.height / 2.0};
    assets.add(std::move(d));
  }
  assets.add(FontDef{pusabig, "pusabig", std::string(fonts::kGameFace), 40, false});
  for (const SoundRow& r : kFrontSounds)
    assets.add(SoundDef{SoundId{r.number}, std::string(r.name)});
}

}  // namespace cf::front::art
