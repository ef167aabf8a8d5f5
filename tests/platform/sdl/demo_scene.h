#pragma once
// The scene that the demo program shows and the backend tests read back: a gradient, turned
// sprites, wrapped and turned text, shapes and a surface.
#include "platform/assets.h"
#include "platform/draw.h"

namespace cf::demo {

// Where the scene's gradient panel stands, and its corner colours (tl, tr, br, bl).
inline constexpr Rect kGradient{40, 100, 440, 340};
inline constexpr Colour kGradientCorners[4] = {Colour::rgb(224, 49, 49), Colour::rgb(255, 212, 59),
                                               Colour::rgb(25, 113, 194), Colour::rgb(47, 158, 68)};
inline constexpr Colour kBackground = Colour::rgb(24, 28, 40);

// The demo's cube: art/demo_cube.svg, three 64x64 frames with the origin in the middle.
SpriteDef demo_cube_sprite(SpriteId id);

class DemoScene final {
 public:
  // `cube` is a strip of three 64x64 frames with its origin in the middle.
  DemoScene(Draw& draw, SpriteId cube);
  void draw(int frame);

 private:
  void paint_surface();
  Draw& draw_;
  SpriteId cube_;
  FontId title_, label_, body_;
  SurfaceId surface_;
};

}  // namespace cf::demo
