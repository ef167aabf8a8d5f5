/*
 * Holds the constant tables that add_art registers and the lookups that turn a name into an id.
 * Pictures start at 200, past the match's 159 and the skins' 179, and sounds at 60, past the
 * match's 42, so the ids of these tables do not overlap.
 */
#pragma once
// The front end's pictures, fonts and sounds. Skins are game/common/skins.h.
#include <array>
#include <string_view>

#include "game/common/fonts.h"
#include "platform/assets.h"

namespace cf::front::art {

// Button::on_draw selects frame 1 while pressed, so a picture with its own pressed look needs 2
// frames.
struct ArtRow {
  int number;
  std::string_view name;
  int width, height, frames;
};

// Origins are the middle of a frame, except the volume track's, which is its top.
inline constexpr std::array kArtTable{
    ArtRow{200, "spr_logo", 640, 240, 1},
    ArtRow{201, "spr_button", 240, 72, 2},
    ArtRow{202, "spr_icon", 96, 96, 2},
    ArtRow{203, "spr_back", 128, 64, 2},
    ArtRow{204, "spr_soundbar", 16, 116, 1},
    ArtRow{205, "spr_volknob", 40, 16, 1},
    ArtRow{206, "spr_orbshop", 48, 48, 1},
    ArtRow{207, "spr_pricetag", 48, 48, 1},
    ArtRow{208, "spr_googleplay", 200, 72, 2},
    ArtRow{209, "spr_donating", 200, 72, 2},
    ArtRow{210, "spr_secreter", 256, 256, 1},
    ArtRow{211, "spr_vaultp", 160, 160, 2},
    ArtRow{212, "spr_tumbra", 32, 32, 1},
    ArtRow{213, "spr_gem", 32, 32, 1},
    ArtRow{214, "spr_lobbybt", 240, 72, 1},
    ArtRow{215, "spr_field", 256, 48, 1},
    ArtRow{216, "spr_sound_off", 96, 96, 2},
    ArtRow{217, "spr_fullscreen_on", 96, 96, 2},
    // Round buttons: each says by its picture what it does.
    ArtRow{218, "spr_sound_on", 96, 96, 2},
    ArtRow{219, "spr_fullscreen_off", 96, 96, 2},
    ArtRow{220, "spr_logout", 96, 96, 2},
    ArtRow{221, "spr_news", 96, 96, 2},
    ArtRow{222, "spr_video", 96, 96, 2},
    ArtRow{223, "spr_blog", 96, 96, 2},
    ArtRow{224, "spr_chat", 96, 96, 2},
    ArtRow{225, "spr_new_game", 96, 96, 2},
};

constexpr SpriteId id_of(std::string_view name) {
  for (const ArtRow& r : kArtTable)
    if (r.name == name) return SpriteId{r.number};
  // An unknown name gives a default id, not an error, so a misspelling is not caught here.
  return SpriteId{};
}

// Looked up among the common fonts; add_art registers only pusabig.
inline constexpr FontId pusab = fonts::id_of("pusab");
inline constexpr FontId pusabig{10};

struct SoundRow {
  int number;
  std::string_view name;
};
inline constexpr std::array kFrontSounds{SoundRow{60, "s_music"}, SoundRow{61, "s_play"},
                                         SoundRow{62, "s_achiv"}, SoundRow{63, "s_chest"}};
// Searches the front end's sounds alone: "s_chest" gives 63, while a name from the match's table
// gives a default id.
constexpr SoundId sound(std::string_view name) {
  for (const SoundRow& r : kFrontSounds)
    if (r.name == name) return SoundId{r.number};
  return SoundId{};
}

void add_art(Assets& assets);

}  // namespace cf::front::art
