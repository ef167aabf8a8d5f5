// Every sprite of the game's tables (the match's, the skins and parachutes, the front end's)
// drawn in reading order, each frame of an animated one side by side in a thin frame box, with
// the sprite's name under it. Pictures of at most 40 pixels are shown twice their size, large
// ones scaled down to fit their box:
//   SDL_VIDEODRIVER=offscreen contact_sheet docs/images/contact-sheet.png
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "game/common/fonts.h"
#include "game/common/skins.h"
#include "game/common/sprites.h"
#include "game/frontend/art.h"
#include "picture_tiles.h"
#include "platform/assets.h"

namespace {

using namespace cf;

constexpr double kSheetWidth = 2400;
constexpr double kGap = 12, kFrameGap = 4, kLabel = 22;
// The largest a frame is shown; single pictures (skies, the minimap, the logo) get more width.
constexpr double kFrameBox = 120, kWideBox = 340;

struct Cell {
  const SpriteDef* sprite;
  double x = 0, y = 0;  // top-left of the cell
  double scale = 1;     // of each frame
  double width = 0, height = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: contact_sheet OUT.png\n";
    return 2;
  }
  SdlBackend backend("Cubefall sprites", false);
  Assets assets(CF_ASSET_ROOT);
  sprites::add_sprites(assets);
  skins::add_skins(assets);
  front::art::add_art(assets);
  fonts::add_fonts(assets);
  std::vector<SpriteId> ids;
  ids.reserve(sprites::kSpriteTable.size() + skins::kSkinTable.size() +
              front::art::kArtTable.size());
  for (const auto& r : sprites::kSpriteTable)
    ids.push_back(SpriteId{r.number});
  for (const auto& r : skins::kSkinTable)
    ids.push_back(SpriteId{r.number});
  for (const auto& r : front::art::kArtTable)
    ids.push_back(SpriteId{r.number});

  Draw draw(backend.render(), assets);
  draw.set_font(fonts::id_of("pusabchat"));
  std::vector<Cell> cells;
  cells.reserve(ids.size());
  double x = kGap, y = kGap, row_h = 0;
  for (SpriteId id : ids) {
    Cell c{assets.sprite(id)};
    const SpriteDef& s = *c.sprite;
    const double box_w = s.frames == 1 ? kWideBox : kFrameBox;
    // Small pictures (items, icons, bullets) are shown twice their size.
    const double up = std::max(s.width, s.height) <= 40 ? 2.0 : 1.0;
    c.scale = std::min({up, box_w / s.width, kFrameBox * (s.frames == 1 ? 1.5 : 1) / s.height});
    const double frames_w = s.frames * (s.width * c.scale + kFrameGap) - kFrameGap;
    c.width = std::max(frames_w, draw.string_width(s.name) + 8);
    c.height = s.height * c.scale + kLabel;
    if (x + c.width > kSheetWidth - kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    c.x = x;
    c.y = y;
    x += c.width + kGap;
    row_h = std::max(row_h, c.height);
    cells.push_back(c);
  }
  const double height = y + row_h + kGap;

  auto draw_area = [&](Rect area) {
    for (const Cell& c : cells) {
      if (c.y > area.y2 || c.y + c.height < area.y1) continue;
      const SpriteDef& s = *c.sprite;
      const double fw = s.width * c.scale, fh = s.height * c.scale;
      const double left = c.x + (c.width - (s.frames * (fw + kFrameGap) - kFrameGap)) / 2;
      for (int f = 0; f < s.frames; ++f) {
        const double fx = left + f * (fw + kFrameGap);
        draw.set_colour(Colour(0x5a6470));
        draw.rectangle(fx - 1, c.y - 1, fx + fw, c.y + fh, true);
        draw.sprite_ext(s.id, f, fx + s.origin.x * c.scale, c.y + s.origin.y * c.scale, c.scale,
                        c.scale, 0, colours::white, 1);
      }
      draw.set_colour(colours::black);
      draw.set_halign(HAlign::Center);
      draw.set_valign(VAlign::Top);
      draw.text(c.x + c.width / 2, c.y + fh + 3, s.name);
    }
  };
  const bool ok = pictures::render_tiled(backend, draw, kSheetWidth, height, 1, Colour(0xc8ccd2),
                                         draw_area, argv[1]);
  return ok ? 0 : 1;
}
