#include <gtest/gtest.h>

#include "test_game.h"

namespace cf::test {
namespace {

// The sprites drawn in a frame, as (view, x) pairs in drawing order.
std::vector<std::pair<int, double>> sprites_drawn(TestGame& game) {
  game.engine->draw().set_recording(true);
  game.engine->draw().clear_recorded();
  game.frames(1);
  std::vector<std::pair<int, double>> out;
  for (const DrawCall& c : game.engine->draw().recorded())
    if (c.op == DrawCall::Op::Sprite && c.sprite == kBlock) out.emplace_back(c.view, c.rect.x1);
  return out;
}

TEST(Drawing, OnlyWhatEachViewShowsIsDrawnHigherDepthFirst) {
  TestGame game;
  game.write_room("room_b", R"({"width": 200, "height": 50, "tilewidth": 32, "tileheight": 32,
    "properties": [{"name": "views", "type": "bool", "value": true}]})");
  game.start(kRoomB);
  Room& room = game.engine->room();
  room.views[1].visible = true;
  room.views[1].area = {3000, 0, 4280, 720};
  Instance* near_front = game.engine->create(kIdle, 200, 100);
  near_front->depth = -10;
  game.engine->create(kIdle, 300, 100)->depth = 5;
  game.engine->create(kIdle, 3100, 100);
  game.engine->create(kIdle, 6000, 100);  // in no view
  game.engine->create(kIdle, 400, 100)->visible = false;
  const std::vector<std::pair<int, double>> expected = {{0, 300}, {0, 200}, {1, 3100}};
  EXPECT_EQ(sprites_drawn(game), expected);
}

}  // namespace
}  // namespace cf::test
