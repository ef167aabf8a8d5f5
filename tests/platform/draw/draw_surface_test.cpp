/*
 * Checks the life of surfaces and drawing into and from them. Draw hands out surface numbers
 * backed by render targets of the fake device, which can lose them all at once, and it keeps a
 * stack of targets that each reset takes one step down.
 */
#include "draw_fixture.h"

namespace cf::test {
namespace {

using SurfaceTest = DrawTest;

TEST_F(SurfaceTest, DrawsIntoTheTargetOnTopOfTheStack) {
  SurfaceId a = draw->surface_create(64, 32), b = draw->surface_create(16, 16);
  ASSERT_TRUE(draw->surface_exists(a));
  EXPECT_EQ(draw->surface_width(a), 64);
  EXPECT_EQ(draw->surface_height(a), 32);
  // Doubles room sizes on the screen, which must not affect what is drawn while a surface is the
  // target.
  draw->set_transform({100, 0, 740, 360}, {0, 0, 1280, 720});
  draw->surface_set_target(a);
  draw->surface_set_target(b);
  draw->rectangle(0, 0, 4, 4, false);
  EXPECT_TRUE(has_vertex(last(), 4, 4));  // untransformed inside a surface
  TextureId tb = *device.batches.back().target;
  draw->surface_reset_target();
  draw->rectangle(0, 0, 4, 4, false);
  // Resetting went back to the first surface, not straight to the screen.
  EXPECT_NE(*device.batches.back().target, tb);
  draw->surface_reset_target();
  EXPECT_FALSE(device.target);
  // The full 64x32 picture, doubled by the view, ends at (128, 64); the 0.5 does not change its
  // size.
  draw->surface(a, 100, 0, 0.5);
  EXPECT_TRUE(has_vertex(last(), 128, 64));  // the picture again, through the view
}

TEST_F(SurfaceTest, ALostSurfaceNoLongerExistsAndDrawsNothing) {
  SurfaceId s = draw->surface_create(32, 32);
  device.lose_targets();
  EXPECT_FALSE(draw->surface_exists(s));
  EXPECT_EQ(draw->surface_width(s), -1);
  // Must leave the screen as the target, since there is no texture to draw into.
  draw->surface_set_target(s);
  EXPECT_FALSE(device.target);
  draw->surface(s, 0, 0);
  EXPECT_TRUE(device.batches.empty());
  // The game makes it again, under a new number.
  SurfaceId again = draw->surface_create(32, 32);
  EXPECT_NE(again, s);
  EXPECT_TRUE(draw->surface_exists(again));
}

TEST_F(SurfaceTest, FreedNumbersStayStale) {
  SurfaceId s = draw->surface_create(8, 8);
  draw->surface_free(s);
  EXPECT_FALSE(draw->surface_exists(s));
  SurfaceId t = draw->surface_create(8, 8);
  EXPECT_FALSE(draw->surface_exists(s));
  draw->surface_free(s);  // twice: nothing happens to the new one
  EXPECT_TRUE(draw->surface_exists(t));
  // A surface without any area is not made, and the number given back names nothing.
  EXPECT_FALSE(draw->surface_exists(draw->surface_create(0, 8)));
}

TEST_F(SurfaceTest, SurfacePartCutsTheTexture) {
  SurfaceId s = draw->surface_create(100, 50);
  // Of a 100x50 texture, the part from y 10 gives v 10 / 50, its right edge at 50 gives u 50 /
  // 100, and it ends at (10 + 50, 20 + 25).
  draw->surface_part(s, 0, 10, 50, 25, 10, 20);
  const auto& vs = last();
  EXPECT_FLOAT_EQ(vs[0].v, 0.2f);
  EXPECT_FLOAT_EQ(vs[1].u, 0.5f);
  EXPECT_TRUE(has_vertex(vs, 60, 45));
}

}  // namespace
}  // namespace cf::test
