/*
 * Checks the geometry, texture coordinates and colours that Draw sends to the device for shapes
 * and sprites. The tests draw through the fixture's Draw, then read the vertices of the last batch
 * kept by the fake device, or the list of calls that Draw records when asked to. The device's
 * scale and the view transform are changed along the way, as both decide where a vertex lands and
 * how wide a line must be.
 */
#include "draw_fixture.h"

namespace cf::test {
namespace {

using ShapeTest = DrawTest;

// Gives the first vertex within a thousandth of the point, or null. The pointer leads into the
// given vector and holds only while that is unchanged.
const Vertex* vertex_at(const std::vector<Vertex>& vs, double x, double y) {
  for (const Vertex& v : vs) {
    if (std::abs(v.x - x) < 1e-3 && std::abs(v.y - y) < 1e-3) return &v;
  }
  return nullptr;
}

TEST_F(ShapeTest, GradientBlendsFourCornersAcrossAGrid) {
  const Colour tl = Colour::rgb(255, 0, 0), tr = Colour::rgb(0, 255, 0);
  const Colour br = Colour::rgb(0, 0, 255), bl = Colour::rgb(255, 255, 255);
  // The mean of the four corners is 510 / 4 = 127.5 in each channel, rounded to 128; halfway along
  // the top, red and green give 127.5 each and no blue. A vertex must exist at both places, so the
  // rectangle has to be split into a grid.
  draw->rectangle_colour(0, 0, 160, 80, tl, tr, br, bl, false);
  const auto& vs = last();
  struct Case {
    double x, y;
    Colour c;
  };
  // The centre is the mean of all four corners, which two triangles alone cannot give.
  const Case cases[] = {{0, 0, tl},
                        {160, 0, tr},
                        {160, 80, br},
                        {0, 80, bl},
                        {80, 40, Colour::rgb(128, 128, 128)},
                        {80, 0, Colour::rgb(128, 128, 0)}};
  for (const Case& c : cases) {
    const Vertex* v = vertex_at(vs, c.x, c.y);
    // Stops the test here, as the next line reads through the pointer.
    ASSERT_NE(v, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(v->colour, c.c) << c.x << "," << c.y;
  }
}

TEST_F(ShapeTest, ViewTransformMapsRoomToPortAndClipsToIt) {
  // A view of 640x360 on a port of 1280x720 doubles everything: room (110, 110) lies 10 from the
  // view's corner and lands at 20.
  draw->set_transform({100, 100, 740, 460}, {0, 0, 1280, 720});
  draw->rectangle(100, 100, 110, 110, false);
  EXPECT_TRUE(has_vertex(last(), 0, 0));
  EXPECT_TRUE(has_vertex(last(), 20, 20));
  ASSERT_TRUE(device.clip);
  EXPECT_EQ(device.clip->x2, 1280);
}

TEST_F(ShapeTest, LinesStayAtLeastOneDevicePixelWide) {
  device.scale = 0.5;  // a small window
  // At scale 0.5 a width of 1 would cover half a device pixel, so it is widened to 2 and reaches
  // from 9 to 11.
  draw->line(0, 10, 100, 10, 1);
  EXPECT_TRUE(has_vertex(last(), 0, 9));
  EXPECT_TRUE(has_vertex(last(), 100, 11));
  device.scale = 1;
  draw->set_transform({0, 0, 2560, 1440}, {0, 0, 1280, 720});  // a view zoomed out
  // The view halves sizes: the line's centre goes to 5 and its width to 2, which gives 4 to 6.
  draw->line(0, 10, 100, 10, 4);
  EXPECT_TRUE(has_vertex(last(), 0, 4));  // wide enough already: kept
  draw->rectangle(0, 0, 100, 100, true);
  EXPECT_TRUE(has_vertex(last(), 0, 1));  // the top side: two room pixels, one on screen
}

TEST_F(ShapeTest, SpriteFramesWrapAndTheStripLoadsOnce) {
  draw->sprite(SpriteId(1), -1, 0, 0);  // frame -1 of 4 is the last
  const auto& vs = last();
  EXPECT_FLOAT_EQ(vs[0].u, 0.75f);
  EXPECT_FLOAT_EQ(vs[1].u, 1.0f);
  // Frame 5.7 is cut to 5 and wraps to 1, so u starts at 20 / 80. From here last() is called
  // again, because a new batch may move the stored ones and leave vs dangling.
  draw->sprite(SpriteId(1), 5.7, 0, 0);  // frame 1
  EXPECT_FLOAT_EQ(last()[0].u, 0.25f);
  ASSERT_EQ(device.svg_loads.size(), 1u);
  EXPECT_EQ(device.svg_loads[0].filename(), "strip.svg");
  EXPECT_EQ(device.texture_size(device.batches[0].texture).x, 80);  // four frames side by side
}

TEST_F(ShapeTest, TurnedSpriteTurnsAboutItsOrigin) {
  // With the origin at the sprite's top left corner, the far corner (20, 10) turns to (10, -20),
  // which is (60, 30) on the screen.
  draw->sprite_ext(SpriteId(1), 0, 50, 50, 1, 1, 90, colours::red, 0.5);
  EXPECT_TRUE(has_vertex(last(), 50, 50));
  EXPECT_TRUE(has_vertex(last(), 50, 30));  // the 20-pixel top edge now points up
  EXPECT_TRUE(has_vertex(last(), 60, 30));
  EXPECT_EQ(last()[0].colour, colours::red);
  EXPECT_FLOAT_EQ(last()[0].alpha, 0.5f);
}

TEST_F(ShapeTest, SpritePartTakesItsRectangleOfTheFrame) {
  // Frame 2 begins at pixel 40 of the 80-pixel strip, so the part covers 45 to 55; doubled in
  // size, its 10 pixels end at 120.
  draw->sprite_part_ext(SpriteId(1), 2, 5, 0, 10, 10, 100, 100, 2, 2, colours::white, 1);
  const auto& vs = last();
  EXPECT_FLOAT_EQ(vs[0].u, (40.0f + 5) / 80);
  EXPECT_FLOAT_EQ(vs[1].u, (40.0f + 15) / 80);
  EXPECT_TRUE(has_vertex(vs, 120, 120));
  // A part reaching out of the frame is cut to it, and what is drawn keeps its place.
  draw->sprite_part_ext(SpriteId(1), 0, -5, 0, 10, 10, 100, 100, 1, 1, colours::white, 1);
  EXPECT_TRUE(has_vertex(last(), 105, 100));
  EXPECT_FLOAT_EQ(last()[0].u, 0);
}

TEST_F(ShapeTest, NumbersThatNameNothingDrawNothing) {
  // Recording is on to show that a bad number is turned away before anything is recorded, loaded
  // or drawn.
  draw->set_recording(true);
  draw->sprite(SpriteId(7), 0, 0, 0);
  draw->sprite(SpriteId(), 0, 0, 0);
  draw->sprite_stretched(SpriteId(-3), 0, 0, 0, 10, 10);
  draw->sprite_part_ext(SpriteId(8), 0, 0, 0, 1, 1, 0, 0, 1, 1, colours::white, 1);
  draw->surface(SurfaceId(4), 0, 0);
  draw->surface_part(SurfaceId(), 0, 0, 1, 1, 0, 0);
  EXPECT_TRUE(device.batches.empty());
  EXPECT_TRUE(device.svg_loads.empty());
  EXPECT_TRUE(draw->recorded().empty());
}

TEST_F(ShapeTest, RecordsEachCallWithItsStateAndView) {
  draw->set_recording(true);
  draw->set_view_index(2);
  draw->set_colour(colours::lime);
  draw->set_alpha(0.25);
  draw->rectangle(1, 2, 3, 4, true);
  draw->healthbar(0, 0, 100, 10, 50, colours::black, colours::red, colours::lime, true, false);
  draw->text(5, 6, "hi#there");
  SurfaceId s = draw->surface_create(8, 8);
  draw->surface_set_target(s);
  // The view index is still 2 here, yet the row must say -1, because the target is a surface.
  draw->circle(4, 4, 2, false);
  draw->surface_reset_target();
  draw->set_view_index(-1);
  draw->sprite(SpriteId(1), 0, 9, 9);

  const auto& rows = draw->recorded();
  // Creating a surface and changing the target or the state add no rows; the five are the drawing
  // calls.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].op, DrawCall::Op::Rectangle);
  EXPECT_TRUE(rows[0].outline);
  EXPECT_EQ(rows[0].rect.x2, 3);
  EXPECT_EQ(rows[0].colour, colours::lime);
  EXPECT_EQ(rows[0].alpha, 0.25);
  EXPECT_EQ(rows[0].view, 2);
  EXPECT_EQ(rows[1].op, DrawCall::Op::HealthBar);
  // A health of 50 out of 100 gives the colour halfway between the two ends.
  EXPECT_EQ(rows[1].colour, merge_colour(colours::red, colours::lime, 0.5));
  EXPECT_EQ(rows[2].text, "hi#there");
  EXPECT_EQ(rows[3].op, DrawCall::Op::Circle);
  EXPECT_EQ(rows[3].view, -1);  // drawn into a surface
  EXPECT_EQ(rows[4].sprite, SpriteId(1));
  EXPECT_EQ(rows[4].view, -1);
  draw->clear_recorded();
  EXPECT_TRUE(draw->recorded().empty());
}

}  // namespace
}  // namespace cf::test
