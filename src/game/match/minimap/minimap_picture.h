#pragma once
// The minimap picture, made from the match room's map at build time so that the two cannot
// drift apart. The HUD cuts a 271 by 271 window out of it at 17.15 picture pixels per percent
// of the room's width that the view has scrolled, and draws it at x 1017 of the 1280-pixel GUI
// layer, so 263 of its 271 columns are on screen.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.h"

namespace cf::minimap {

inline constexpr int kWidth = 1986;  // 17.15 times 100 plus the window
inline constexpr int kHeight = 271;
inline constexpr double kWindow = 271;
inline constexpr double kWindowStep = 17.15;      // picture pixels per percent of the room's width
inline constexpr double kLeft = 1017, kTop = 32;  // where the HUD draws the window
inline constexpr double kViewWidth = 1280;
inline constexpr double kShown = kViewWidth - kLeft;  // the window's columns inside the GUI layer
// The clock stands on the band below this row; the map's lowest surface sits above it.
inline constexpr double kClockBandTop = 240;
inline constexpr double kLowestSurfaceRow = 215;
// Rows are stretched against columns so that the map's relief reads in a picture this wide.
inline constexpr double kRowStretch = 2;

enum class Look : std::uint8_t { Ground, Block, RampUp, RampDown, Spike, Pad, Tree, Rock, Chest };

// One thing of the map in picture pixels (x1 < x2, y1 < y2).
struct Cell {
  Look look;
  double x1, y1, x2, y2;
};

// Where room pixels land in the picture.
struct Mapping {
  double column_scale, left;  // column = left + column_scale * x
  double row_scale, top;      // row = top + row_scale * y
  double column(double x) const { return left + column_scale * x; }
  double row(double y) const { return top + row_scale * y; }
};

struct Picture {
  Mapping map;
  double room_left, room_right;  // columns of the room's ends: storm lies beyond them
  std::vector<Cell> cells;       // in drawing order
};

// Places the room so that the middle of a view lies in the middle of the window's shown
// columns wherever the view stands, and its lowest ground surface at kLowestSurfaceRow.
Picture picture_of(const RoomData& room);
std::string svg_of(const Picture& picture);

// Reads the match room's map under `assets_root` (rooms/room0.json).
RoomData read_match_map(const std::filesystem::path& assets_root);

}  // namespace cf::minimap
