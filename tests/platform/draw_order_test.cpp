/*
 * Runs whole frames of a small game and reads back the recorded draw calls, to check what is
 * drawn, in which order and with what values. Each test writes the room's file first, starts in
 * that room, then places instances or changes background layers, turns recording on and runs one
 * frame. The recorded calls are then boiled down to pairs, sprite ids, labels or a flag that can
 * be compared with the expected picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_game.h"

namespace cf::test {
namespace {

// The sprites drawn in a frame, as (view, x) pairs in drawing order.
std::vector<std::pair<int, double>> sprites_drawn(TestGame& game) {
  game.engine->draw().set_recording(true);
  // Calls left from an earlier frame would otherwise be counted with those of the frame run next.
  game.engine->draw().clear_recorded();
  game.frames(1);
  std::vector<std::pair<int, double>> out;
  // For a sprite call x1 is the x the instance was placed at, so it serves to tell the blocks
  // apart.
  for (const DrawCall& c : game.engine->draw().recorded())
    if (c.op == DrawCall::Op::Sprite && c.sprite == kBlock) out.emplace_back(c.view, c.rect.x1);
  return out;
}

TEST(Drawing, OnlyWhatEachViewShowsIsDrawnHigherDepthFirst) {
  TestGame game;
  // 200 tiles of 32 make the room 6400 wide, so an instance at x 6000 is inside the room and is
  // left out only because no view reaches it.
  game.write_room("room_b", R"({"width": 200, "height": 50, "tilewidth": 32, "tileheight": 32,
    "properties": [{"name": "views", "type": "bool", "value": true}]})");
  game.start(kRoomB);
  Room& room = game.engine->room();
  room.views[1].visible = true;
  // Far from the first view, so that no block shows in both: 3100 lies between 3000 and 4280, the
  // others outside.
  room.views[1].area = {3000, 0, 4280, 720};
  Instance* near_front = game.engine->create(kIdle, 200, 100);
  near_front->depth = -10;
  game.engine->create(kIdle, 300, 100)->depth = 5;
  game.engine->create(kIdle, 3100, 100);
  game.engine->create(kIdle, 6000, 100);  // in no view
  game.engine->create(kIdle, 400, 100)->visible = false;
  // In view 0 the block of depth 5 comes before the one of depth -10 although it was created
  // later, so the order cannot come from creation. View 1 follows with its own block, and the
  // invisible one at 400 is absent.
  const std::vector<std::pair<int, double>> expected = {{0, 300}, {0, 200}, {1, 3100}};
  EXPECT_EQ(sprites_drawn(game), expected);
}

TEST(Drawing, BackgroundLayersDrawAsTheyAreNowBehindInstancesAndForegroundsInFront) {
  TestGame game;
  game.write_room("room_b", R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32,
    "layers": [{"type": "imagelayer", "image": "../art/bar.svg"},
               {"type": "imagelayer", "image": "../art/disc.svg",
                "properties": [{"name": "foreground", "type": "bool", "value": true}]}]})");
  game.start(kRoomB);
  game.engine->create(kIdle, 600, 300);
  // A reference to the running room's own layer, not a copy: the changes below are made after the
  // start and must show in the next frame.
  RoomBackground& sky = game.engine->room().backgrounds[0];
  sky.x = 10;
  sky.y = -20;
  sky.xscale = sky.yscale = 1.5;
  sky.alpha = 0.25;
  game.engine->draw().set_recording(true);
  game.frames(1);
  std::vector<SpriteId> order;
  const DrawCall* sky_call = nullptr;
  for (const DrawCall& c : game.engine->draw().recorded()) {
    if (c.op != DrawCall::Op::Sprite) continue;
    order.push_back(c.sprite);
    if (c.sprite == kBar) sky_call = &c;
  }
  EXPECT_EQ(order, (std::vector<SpriteId>{kBar, kBlock, kDisc}));
  ASSERT_NE(sky_call, nullptr);
  EXPECT_DOUBLE_EQ(sky_call->alpha, 0.25);
  EXPECT_DOUBLE_EQ(sky_call->xscale, 1.5);
  // The sprite's origin (48, 8) scaled puts its top-left corner at the layer's position.
  EXPECT_DOUBLE_EQ(sky_call->rect.x1, 10 + 48 * 1.5);
  // The two values come to 82 and -8: the recorded x1 and y1 are where the sprite's origin lands,
  // not its corner.
  EXPECT_DOUBLE_EQ(sky_call->rect.y1, -20 + 8 * 1.5);
}

TEST(Drawing, InstancesAboveTheWorldDrawAfterItsParticlesAndForegrounds) {
  TestGame game;
  game.write_room("room_b", R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32,
    "layers": [{"type": "imagelayer", "image": "../art/disc.svg",
                "properties": [{"name": "foreground", "type": "bool", "value": true}]}]})");
  game.start(kRoomB);
  game.engine->create(kIdle, 600, 300)->depth = kAboveWorldDepth;
  // The two depths sit on either side of the boundary: the constant itself already counts as above
  // the world, one more is still part of it.
  game.engine->create(kIdle, 700, 300)->depth = kAboveWorldDepth + 1;
  game.engine->particle_burst(650, 300, 0, colours::red);
  game.engine->draw().set_recording(true);
  game.frames(1);
  std::vector<std::string> order;
  for (const DrawCall& c : game.engine->draw().recorded()) {
    if (c.op == DrawCall::Op::Sprite && c.sprite == kDisc) order.emplace_back("foreground");
    // The blocks stand at 600 and 700, so 650 tells them apart.
    if (c.op == DrawCall::Op::Sprite && c.sprite == kBlock)
      order.push_back(c.rect.x1 < 650 ? "above" : "world");
    // A burst may take many calls; a run of them becomes one label. Were something drawn in
    // between, the label would appear twice and the comparison would fail.
    if (c.op != DrawCall::Op::Sprite && c.colour == colours::red &&
        (order.empty() || order.back() != "particles"))
      order.emplace_back("particles");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"world", "particles", "foreground", "above"}));
}

// The frame's clear is a full-screen fill in software: it is left out only where an opaque layer
// at full alpha covers the whole picture, and kept wherever anything of the room's colour shows.
TEST(Drawing, TheClearIsLeftOutOnlyUnderAnOpaqueLayerOverThePicture) {
  struct Case {
    const char* what;
    bool opaque;
    double y, alpha;
    bool htiled_from_right;  // placed right of the picture's left edge, tiled across
    bool cleared;
  };
  const Case cases[] = {{"covers", true, 0, 1, false, false},
                        {"tiled across", true, 0, 1, true, false},
                        {"a pixel low", true, 1, 1, false, true},
                        {"half seen through", true, 0, 0.5, false, true},
                        {"not opaque", false, 0, 1, false, true}};
  for (const Case& k : cases) {
    // A new game for each case, so that neither the opaque mark nor the layer's changes carry over
    // to the next.
    TestGame game;
    if (k.opaque) game.backend.null_render().treat_as_opaque(game.root / "art" / "bar.svg");
    game.write_room("room_b", R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32,
      "layers": [{"type": "imagelayer", "image": "../art/bar.svg"}]})");
    game.start(kRoomB);
    RoomBackground& sky = game.engine->room().backgrounds[0];
    // 96x16 scaled to 1344x736, over the 1280x720 picture.
    sky.xscale = 14;
    // The scaled layer is 16 rows taller than the picture, so a y of 1 bares just the top row, and
    // that one row must be enough to keep the clear.
    sky.yscale = 46;
    // At x 100 the layer alone leaves 100 columns bare on the left; the tiled copy from -1244 to
    // 100 fills them.
    sky.x = k.htiled_from_right ? 100 : 0;
    sky.htiled = k.htiled_from_right;
    sky.y = k.y;
    sky.alpha = k.alpha;
    game.engine->draw().set_recording(true);
    game.frames(1);
    bool cleared = false;
    for (const DrawCall& c : game.engine->draw().recorded())
      cleared = cleared || c.op == DrawCall::Op::Clear;
    EXPECT_EQ(cleared, k.cleared) << k.what;
  }
}

}  // namespace
}  // namespace cf::test
