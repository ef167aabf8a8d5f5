#pragma once
// A picture larger than the window, drawn one window-sized tile at a time through the SDL backend
// and put together in memory, then written as a PNG file.
#include <functional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/draw.h"
#include "platform/sdl/sdl_backend.h"

namespace cf::pictures {

// Draws `width` x `height` units, at `pixels_per_unit` output pixels each, into `out_png`.
// `draw_area` draws the given rectangle of units; Draw's transform already maps it to the
// picture. False (with a message) when the file cannot be written.
bool render_tiled(SdlBackend& backend, Draw& draw, double width, double height,
                  double pixels_per_unit, Colour back, const std::function<void(Rect)>& draw_area,
                  const std::string& out_png);

}  // namespace cf::pictures
