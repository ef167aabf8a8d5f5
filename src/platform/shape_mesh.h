#pragma once
// Triangles for the engine's shapes, in the caller's coordinates. Each function appends to a list
// of vertices, three per triangle, that the device draws in one call.
#include <array>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/render_device.h"

namespace cf::mesh {

// The device blends a quad's colours per triangle, so a gradient is cut into this many cells a
// side to read as bilinear.
inline constexpr int kGradientCells = 8;

// A quad from corners in order (tl, tr, br, bl) with a colour each and texture coordinates.
void quad(std::vector<Vertex>& out, const std::array<Vec2, 4>& corners,
          const std::array<Colour, 4>& colours, double alpha, Rect uv = {0, 0, 1, 1});
void rect(std::vector<Vertex>& out, Rect r, Colour c, double alpha);
// The four corner colours (tl, tr, br, bl) blended across a grid of cells.
void gradient(std::vector<Vertex>& out, Rect r, const std::array<Colour, 4>& colours, double alpha);
// Outlines are `width` wide (one pixel unless the caller widens it to stay visible).
// An outline inside the rectangle.
void rect_outline(std::vector<Vertex>& out, Rect r, Colour c, double alpha, double width = 1);
void line(std::vector<Vertex>& out, Vec2 a, Vec2 b, double width, Colour c, double alpha);
void triangle(std::vector<Vertex>& out, Vec2 a, Vec2 b, Vec2 c, Colour colour, double alpha);
// Filled disc or ring; `segments` 0 picks a count by size.
void circle(std::vector<Vertex>& out, Vec2 centre, double r, bool outline, Colour c, double alpha,
            double width = 1);
void roundrect(std::vector<Vertex>& out, Rect r, double radius, bool outline, Colour c,
               double alpha, double width = 1);

}  // namespace cf::mesh
