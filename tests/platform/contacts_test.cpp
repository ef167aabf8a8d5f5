/*
 * Checks which shapes the engine counts as touching, and when the contact code of two instances
 * runs. Tests place instances in a started TestGame, then put queries such as collision_rectangle
 * straight to the engine, or run frames and count the "name:contact" entries in the game's trace.
 * Some give an instance a contact or step function, so that one instance ends or moves another in
 * the middle of a frame. The expected numbers for floors and cubes follow from shapes reaching 24
 * pixels to each side of their position, with the far edge left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "test_game.h"

namespace cf::test {
namespace {

// Compares whole entries, so counting "cube:contact" does not pick up "cube2:contact" as well.
int count_of(const Trace& t, const std::string& e) {
  return static_cast<int>(std::count(t.begin(), t.end(), e));
}

class Contacts : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the game starts afresh and no instance or
  // trace entry carries over.
  void SetUp() override { game.start(); }
  TestGame game;
  Engine& engine() { return *game.engine; }
};

TEST_F(Contacts, AbuttingShapesDoNotTouchAndEndPixelsCount) {
  const double fx = 400, fy = 400;
  game.make(kFloor, fx, fy, "floor");
  struct Case {
    const char* what;
    Rect r;
    bool touches;
  };
  // Rectangles include their end pixels: (x1,y1)-(x2,y2) covers [x1, x2+1) x [y1, y2+1).
  const Case cases[] = {
      {"the band under a cube standing on the floor", {fx - 24, fy - 48, fx + 24, fy - 24}, true},
      {"ends one pixel above the floor's top", {fx - 24, fy - 48, fx + 24, fy - 25}, false},
      {"last pixel column left of the floor", {fx - 60, fy, fx - 25, fy + 10}, false},
      {"first pixel column of the floor", {fx - 60, fy, fx - 24, fy + 10}, true},
      {"right of the floor, starting at its edge", {fx + 24, fy, fx + 40, fy + 10}, false},
      {"corners given the other way round", {fx + 23, fy + 23, fx - 60, fy - 60}, true},
  };
  // The floor covers [376, 424) both ways. A rectangle ending at 376 reaches to 377 and shares a
  // pixel row, while one ending at 375 stops at 376 and merely abuts. The last case runs from 423
  // back to 340, so its corners have to be put in order before comparing.
  for (const Case& c : cases)
    EXPECT_EQ(engine().collision_rectangle(c.r, kFloor) != nullptr, c.touches) << c.what;

  // Lines run between pixel centres.
  EXPECT_NE(engine().collision_line({fx - 100, fy}, {fx + 100, fy}, kFloor), nullptr);
  // Row 375 has its centre at 375.5, above the floor's top at 376; the next row's centre, 376.5,
  // is inside.
  EXPECT_EQ(engine().collision_line({fx - 100, fy - 25}, {fx + 100, fy - 25}, kFloor), nullptr);
  EXPECT_NE(engine().collision_line({fx - 100, fy - 24}, {fx + 100, fy - 24}, kFloor), nullptr);
  EXPECT_NE(engine().collision_point({fx + 23, fy + 23}, kFloor), nullptr);
  EXPECT_EQ(engine().collision_point({fx + 24, fy}, kFloor), nullptr);
}

TEST_F(Contacts, CubeStandingOnFloorAbutsAndTheBandBelowTouches) {
  const double fx = 300, fy = 500;
  game.make(kFloor, fx, fy, "floor");
  // With its centre at 452 the cube ends at 476, exactly where the floor begins, so one pixel
  // further down is the first real overlap.
  Traced* cube = game.make(kCube, fx, fy - 48, "cube");
  EXPECT_EQ(engine().instance_place(*cube, cube->x, cube->y, kFloor), nullptr);
  EXPECT_NE(engine().instance_place(*cube, cube->x, cube->y + 1, kFloor), nullptr);
  EXPECT_NE(
      engine().collision_rectangle({cube->x - 24, cube->y, cube->x + 24, cube->y + 24}, kFloor),
      nullptr);
  game.frames(1);
  EXPECT_EQ(count_of(game.trace, "cube:contact"), 0);
}

TEST_F(Contacts, FastFallIntoDeepGroundIsFound) {
  // Ground three blocks deep; the cube falls 120 px per step.
  for (int row = 0; row < 3; ++row)
    game.make(kFloor, 600, 600 + 48 * row, "ground");
  // After one step the cube is at 540 and ends at 564, still above the ground's top at 576. After
  // two it is at 660, wholly inside ground that reaches down to 720, so the overlap must be found
  // without the cube ever having crossed the surface in small steps.
  Traced* cube = game.make(kCube, 600, 420, "cube");
  cube->motion.set_vspeed(120);
  game.frames(2);
  EXPECT_GE(count_of(game.trace, "cube:contact"), 1);
}

TEST_F(Contacts, BothSidesRunEvenWhenTheFirstEndsAnInstance) {
  // The hazard is created first, so its rule runs first and ends the cube.
  Traced* hazard = game.make(kHazard, 200, 200, "hazard");
  Traced* cube = game.make(kCube, 200, 190, "cube");
  hazard->contact = [](Traced&, Instance& other) { other.destroy(); };
  // Taken while the cube is alive: the raw pointer must not be used after the frame that ends it,
  // whereas a handle can still be looked up and then gives null.
  InstanceHandle cube_handle = cube->handle();
  // A second pair where the first side ends itself.
  Traced* hazard2 = game.make(kHazard, 600, 200, "hazard2");
  game.make(kCube, 600, 190, "cube2");
  hazard2->contact = [](Traced& self, Instance&) { self.destroy(); };
  game.frames(1);
  EXPECT_EQ(count_of(game.trace, "hazard:contact"), 1);
  EXPECT_EQ(count_of(game.trace, "cube:contact"), 1);
  EXPECT_EQ(count_of(game.trace, "hazard2:contact"), 1);
  EXPECT_EQ(count_of(game.trace, "cube2:contact"), 1);
  EXPECT_EQ(engine().find(cube_handle), nullptr);
  // The ended instances take no part in a further frame, so the counts stay at one.
  game.frames(1);
  EXPECT_EQ(count_of(game.trace, "cube:contact"), 1);
  EXPECT_EQ(count_of(game.trace, "cube2:contact"), 1);
}

// A kind's parents decide whether it meets a rule written for floors. The refusal of one side is
// enough to keep the contact code of both from running.
TEST_F(Contacts, ParentKindsCountAndRefusalStopsBothSides) {
  game.make(kWall, 100, 100, "wall");    // a floor by its parent
  game.make(kGhost, 300, 100, "ghost");  // a floor that refuses
  game.make(kCube, 100, 90, "cube_on_wall");
  game.make(kCube, 300, 90, "cube_on_ghost");
  game.frames(1);
  EXPECT_EQ(count_of(game.trace, "cube_on_wall:contact"), 1);
  EXPECT_EQ(count_of(game.trace, "cube_on_ghost:contact"), 0);
  EXPECT_EQ(count_of(game.trace, "ghost:contact"), 0);
  // No plain floor was made here: the two are the wall and the ghost, counted through their
  // parent.
  EXPECT_EQ(engine().count(kFloor), 2);
  EXPECT_EQ(engine().count(kWall), 1);
}

// Unturned, the bar covers x 452 to 548 and y 292 to 308, so the probes 40 to the right and 30
// below tell its length from its height.
TEST_F(Contacts, ShapesTurnAndScaleWithTheSprite) {
  // A 96x16 bar centred at (500, 300).
  Traced* bar = game.make(kBullet, 500, 300, "bar");
  EXPECT_NE(engine().collision_point({540, 300}, kBullet), nullptr);
  EXPECT_EQ(engine().collision_point({500, 330}, kBullet), nullptr);
  bar->image_angle = 90;  // now 16 wide and 96 high
  EXPECT_EQ(engine().collision_point({540, 300}, kBullet), nullptr);
  EXPECT_NE(engine().collision_point({500, 330}, kBullet), nullptr);
  bar->image_angle = 0;
  bar->image_xscale = 0.5;  // 48 wide
  EXPECT_EQ(engine().collision_point({530, 300}, kBullet), nullptr);
  EXPECT_NE(engine().collision_point({520, 300}, kBullet), nullptr);
  bar->image_xscale = 1;
  bar->image_angle = 45;  // the corner (548, 300) turns away; a point on the diagonal touches
  // At 45 degrees the bar's middle line climbs to the right, through (530, 270), about 42 from the
  // centre and within its half length of 48. The point (546, 300) is more than 30 away from that
  // line, far beyond the half height of 8.
  EXPECT_EQ(engine().collision_point({546, 300}, kBullet), nullptr);
  EXPECT_NE(engine().collision_point({530, 270}, kBullet), nullptr);
  EXPECT_NE(engine().collision_rectangle({530, 268, 531, 269}, kBullet), nullptr);

  // A kind can keep its shape upright and unscaled whatever the sprite does.
  Instance* upright = engine().create(kUpright, 500, 600);
  // If the sprite's turn and scale were applied, the shape would no longer reach 40 pixels to the
  // right.
  upright->image_angle = 90;
  upright->image_xscale = 0.25;
  EXPECT_NE(engine().collision_point({540, 600}, kUpright), nullptr);
  EXPECT_EQ(engine().collision_point({500, 630}, kUpright), nullptr);
}

TEST_F(Contacts, IdleInstanceMovedByOtherCodeIsFoundWhereItIsNow) {
  Traced* mover = game.make(kTracer, 0, 0, "mover");
  InstanceHandle idle = engine().create(kIdle, 100, 100)->handle();
  // Lets the idle instance spend some frames at its first place before it is moved, so that a
  // place remembered from then would show up in the queries below.
  game.frames(3);
  mover->step = [idle](Traced& self) {
    // The function keeps a handle and looks it up on each run, so it does nothing should the
    // instance be gone.
    if (Instance* i = self.engine().find(idle)) i->x = 700;
  };
  game.frames(1);
  EXPECT_EQ(engine().collision_point({100, 100}, kIdle), nullptr);
  EXPECT_NE(engine().collision_point({700, 100}, kIdle), nullptr);
}

TEST_F(Contacts, RestingContactsOfIdleInstancesKeepRunning) {
  // Neither side does anything per frame; their contact still runs in every frame, and stops
  // once one of them is moved away by other code.
  auto* sticker = engine().create_as<Sticker>(kSticker, 200, 200);
  InstanceHandle idle = engine().create(kIdle, 210, 210)->handle();
  game.frames(5);
  EXPECT_EQ(sticker->contacts, 5);
  Traced* mover = game.make(kTracer, 0, 0, "mover");
  mover->step = [idle](Traced& self) {
    if (Instance* i = self.engine().find(idle)) i->x = 900;
  };
  // The move happens in the mover's step, ahead of the contacts of the same frame, so not even the
  // first of these three frames adds one.
  game.frames(3);
  EXPECT_EQ(sticker->contacts, 5);
}

TEST_F(Contacts, PositionsThatAreNotNumbersOrHugeAreHarmless) {
  // The NaN cube shares its y with the floor, so only its x keeps it from having a place. The
  // other cube lies far beyond any sensible range, and a query at its exact position still finds
  // nothing.
  Traced* lost = game.make(kCube, std::nan(""), 100, "lost");
  Traced* far = game.make(kCube, 1e300, -1e300, "far");
  game.make(kFloor, 100, 100, "floor");
  game.frames(2);
  EXPECT_TRUE(lost->alive() && far->alive());
  EXPECT_EQ(engine().collision_point({1e300, -1e300}, kCube), nullptr);
  // A shape wider than the grid keeps its place in every query.
  lost = engine().find_as<Traced>(lost->handle());
  lost->x = 100;
  // A half width of 24 becomes 2.4 million, so the probe at x 2,000,000 is inside, although the
  // cube's centre is at 100.
  lost->image_xscale = 100000;
  EXPECT_EQ(engine().collision_point({2e6, 100}, kCube), lost);
}

TEST_F(Contacts, MoveOutsideSolidAndBounce) {
  game.make(kFloor, 400, 400, "floor");
  Traced* cube = game.make(kCube, 400, 380, "cube");
  // Direction 90 is up. The cube starts with its bottom at 404, 28 pixels into the floor, well
  // within the limit of 100, and stops at the first free place.
  engine().move_outside_solid(*cube, 90, 100);
  EXPECT_DOUBLE_EQ(cube->y, 352);  // abutting the floor's top
  EXPECT_TRUE(engine().place_free(*cube, cube->x, cube->y));

  cube->y = 360;
  // The previous position is free (bottom at 364), the present one is not (bottom at 384). The
  // floor blocks the vertical part of the motion alone, so 20 turns into -20 and the sideways 3 is
  // kept.
  cube->xprevious = 400;
  cube->yprevious = 340;
  cube->motion.set_components(3, 20);
  engine().move_bounce(*cube, true);
  EXPECT_DOUBLE_EQ(cube->motion.hspeed(), 3);
  EXPECT_DOUBLE_EQ(cube->motion.vspeed(), -20);
}

}  // namespace
}  // namespace cf::test
