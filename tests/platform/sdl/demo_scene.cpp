/*
 * Paints the demo scene through a Draw that the caller owns. Whatever moves is computed from the
 * frame number passed in, so no animation state is kept between calls. Colour, font, alignment and
 * alpha stay set in the Draw from one call to the next, so the order of statements matters: a
 * moved block may pick up its neighbour's settings.
 */
#include "demo_scene.h"

#include <cmath>

namespace cf::demo {

SpriteDef demo_cube_sprite(SpriteId id) {
  SpriteDef cube;
  cube.id = id;
  cube.name = "demo_cube";
  cube.width = 64;
  cube.height = 64;
  cube.frames = 3;
  cube.origin = {32, 32};
  return cube;
}

DemoScene::DemoScene(Draw& draw, SpriteId cube)
    : draw_(draw),
      cube_(cube),
      title_(draw.font_add("CherryBomb-Regular.otf", 30, false)),
      label_(draw.font_add("Verdana", 11, true)),
      body_(draw.font_add("Verdana", 13, false)) {}

// Needs an existing surface_, which draw() ensures first. It leaves its own colour, font and
// alignment behind in the shared Draw.
void DemoScene::paint_surface() {
  draw_.surface_set_target(surface_);
  draw_.clear(Colour::rgb(255, 255, 255), 0.15);
  draw_.set_alpha(1);
  for (int i = 0; i < 5; ++i) {
    // Dividing by 4.0 keeps the fraction: the blend goes 0, 0.25, 0.5, 0.75, 1. An integer
    // division would give 0 for the first four circles.
    draw_.set_colour(merge_colour(colours::aqua, colours::fuchsia, i / 4.0));
    draw_.circle(30 + i * 45, 70, 24 - i * 2, false);
  }
  draw_.set_colour(colours::white);
  draw_.set_font(label_);
  draw_.set_halign(HAlign::Center);
  draw_.set_valign(VAlign::Top);
  draw_.text(120, 110, "a surface");
  // Without this, the rest of the scene would be drawn into the surface and not the picture.
  draw_.surface_reset_target();
}

void DemoScene::draw(int frame) {
  draw_.clear(kBackground, 1);
  // Alpha and blend mode may have been changed by another user of the same Draw since the last
  // frame, so both are set anew.
  draw_.set_alpha(1);
  draw_.set_blend(BlendMode::Normal);

  draw_.set_font(title_);
  draw_.set_colour(colours::white);
  draw_.set_halign(HAlign::Center);
  draw_.set_valign(VAlign::Top);
  draw_.text(640, 24, "Cubefall engine demo");

  const Colour* c = kGradientCorners;
  draw_.rectangle_colour(kGradient.x1, kGradient.y1, kGradient.x2, kGradient.y2, c[0], c[1], c[2],
                         c[3], false);
  draw_.set_font(label_);
  draw_.text((kGradient.x1 + kGradient.x2) / 2, kGradient.y2 + 8, "four-corner gradient");

  // Text: wrapped at a width, "#" breaks the line, "\#" draws a hash, bad bytes draw as marks.
  draw_.set_colour(Colour::rgb(241, 243, 245));
  draw_.roundrect(480, 100, 840, 340, false, 12);
  draw_.set_colour(Colour::rgb(33, 37, 41));
  draw_.set_font(body_);
  draw_.set_halign(HAlign::Left);
  // The width of 320 leaves a margin of 20 on both sides of the panel, which spans x 480 to 840.
  draw_.text_ext(500, 116,
                 "Text wraps at the width of its box and breaks at a hash:#this is a new line, "
                 "and \\#3 keeps its hash. Bytes that are not UTF-8 (\xFF\xFE) draw as "
                 "replacement marks.",
                 -1, 320);
  draw_.set_colour(Colour::rgb(250, 176, 5));
  draw_.set_halign(HAlign::Center);
  draw_.set_valign(VAlign::Middle);
  draw_.text_transformed(660, 300, "turned and scaled", 1.3, 1.3, 8);

  // Shapes.
  draw_.set_valign(VAlign::Top);
  draw_.set_colour(Colour::rgb(116, 192, 252));
  draw_.circle(930, 150, 36, false);
  draw_.set_colour(colours::white);
  draw_.circle(1030, 150, 36, true);
  draw_.set_colour(Colour::rgb(255, 107, 107));
  draw_.triangle({1100, 186}, {1180, 186}, {1140, 114}, false);
  draw_.set_colour(colours::yellow);
  draw_.line(890, 220, 1230, 250, 4);
  draw_.set_colour(colours::white);
  draw_.arrow(890, 280, 1040, 280, 18);
  draw_.roundrect(1070, 262, 1230, 300, true, 10);
  // The sine swings the value between 0 and 100, and a full swing takes about 63 frames.
  draw_.healthbar(890, 316, 1230, 336, 50 + 50 * std::sin(frame * 0.1), colours::dkgray,
                  colours::red, colours::lime, true, true);
  draw_.set_font(label_);
  draw_.set_halign(HAlign::Center);
  draw_.text(1060, 348, "shapes");

  // Sprites, turned, scaled and tinted.
  for (int i = 0; i < 7; ++i) {
    // Each cube turns 4 degrees a frame, a full turn in 90 frames, and stands 30 degrees ahead of
    // the one to its left.
    double angle = frame * 4.0 + i * 30;
    double scale = 1 + i * 0.12;
    Colour blend = i == 6 ? Colour::rgb(255, 160, 160) : colours::white;
    // Scales run from 1 to 1.72. The sixth cube is half transparent and the seventh is tinted.
    draw_.sprite_ext(cube_, i % 3, 90 + i * 112, 500, scale, scale, angle, blend, i == 5 ? 0.5 : 1);
  }
  draw_.set_colour(colours::white);
  draw_.text(430, 600, "sprites: frames of one strip, turned, scaled, tinted, translucent");

  // A surface that the device may lose: made again when it is gone.
  if (!draw_.surface_exists(surface_)) surface_ = draw_.surface_create(240, 150);
  // Painted in every frame, so a surface that was just made again has its content before it is
  // shown.
  paint_surface();
  draw_.surface(surface_, 960, 420, 1);
  draw_.set_colour(colours::white);
  draw_.set_halign(HAlign::Center);
  draw_.text(1080, 580, "drawn from a surface");
}

}  // namespace cf::demo
