/*
 * Tests room changes in a running TestGame and the reading of room maps from JSON. A test that
 * needs a particular map writes it with write_room before the call that reads it. It then either
 * runs frames and examines the engine and the trace, or calls load_room directly and examines the
 * RoomData returned or the AssetError thrown. Each test builds its own games, so no map, room or
 * instance carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "test_game.h"

namespace cf::test {
namespace {

TEST(Rooms, ChangeTakesEffectAtTheEndOfTheFrame) {
  TestGame game;
  game.write_room("room_b", R"({"width": 50, "height": 30, "tilewidth": 32, "tileheight": 32,
    "layers": [{"type": "objectgroup", "objects": [
      {"class": "tracer", "x": 64, "y": 96, "rotation": 90}]}]})");
  Trace& trace = game.trace;
  // Records how many tracers exist when the creation code runs. Were "go" still counted then, the
  // entry would end in 3 and the search for "room_b:creation:2" below would miss it.
  game.catalog.room_creation[kRoomB] = [&] {
    trace.push_back("room_b:creation:" + std::to_string(game.engine->count(kTracer)));
  };
  game.start();
  Traced* stay = game.make(kTracer, 0, 0, "stay");
  stay->persistent = true;
  Traced* go = game.make(kTracer, 0, 0, "go");
  bool still_here = false;
  stay->step = [&](Traced& self) {
    // The persistent instance goes on stepping in the new room, so the frame number keeps the
    // request to a single one.
    if (self.engine().frame() != 1) return;
    self.engine().goto_room(kRoomB);
    // Read right after the request, inside the same step: the current room must not have changed
    // yet.
    still_here = self.engine().room().id == kRoomA;
  };
  // Taken while the instance is alive. The pointer must not be used once the room has changed, but
  // a handle can still be looked up.
  InstanceHandle gone = go->handle();
  game.frames(1);
  EXPECT_TRUE(still_here);
  EXPECT_EQ(game.engine->room().id, kRoomB);
  EXPECT_EQ(game.engine->room().width, 1600);
  // Both saw the whole frame; then room end, the map's instance (1 persistent + 1 new), the
  // room's creation code, and room start for everyone.
  auto pos = [&](const std::string& e) {
    // An entry missing from the trace gets the trace's size as its position, so it can never count
    // as the earlier of two.
    return std::find(trace.begin(), trace.end(), e) - trace.begin();
  };
  EXPECT_LT(pos("go:gui"), pos("stay:room_end"));
  EXPECT_LT(pos("stay:room_end"), pos("room_b:creation:2"));
  EXPECT_LT(pos("room_b:creation:2"), pos("stay:room_start"));
  // Leaving a room removes an instance that is not persistent without running its destroy event.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "go:destroy"), 0);
  EXPECT_EQ(game.engine->find(gone), nullptr);
  EXPECT_NE(game.engine->find(stay->handle()), nullptr);
  Instance* placed = game.engine->collision_point({64, 96}, kTracer);
  ASSERT_NE(placed, nullptr);
  // The map turns clockwise and the engine counterclockwise, so the map's 90 arrives as -90.
  EXPECT_DOUBLE_EQ(placed->image_angle, -90);
}

TEST(Rooms, NextRoomFollowsTheOrderAndRestartReentersTheRoom) {
  TestGame game;
  game.start();
  game.engine->goto_next_room();
  game.frames(1);
  EXPECT_EQ(game.engine->room().id, kRoomB);
  game.engine->goto_next_room();  // the last room: nothing follows
  game.frames(1);
  EXPECT_EQ(game.engine->room().id, kRoomB);
  // The room's id is the same before and after a restart, so this tracer is the evidence: it is
  // not persistent and only a real re-entry removes it.
  game.make(kTracer, 0, 0, "t");
  game.engine->restart_room();
  game.frames(1);
  EXPECT_EQ(game.engine->room().id, kRoomB);
  EXPECT_EQ(game.engine->count(kTracer), 0);
}

struct BadMap {
  const char* what;
  const char* json;
  const char* message;  // must appear with the file's name
};

TEST(Rooms, MapsNamingUnknownThingsFailWithTheFileAndTheName) {
  // The last case is not valid JSON, so there is no unknown name to report and the file's name is
  // all it asks for.
  const BadMap cases[] = {
      {"unknown kind",
       R"({"width": 1, "height": 1, "layers": [{"type": "objectgroup",
          "objects": [{"class": "dragon", "x": 0, "y": 0}]}]})",
       "unknown kind \"dragon\""},
      {"missing background sprite",
       R"({"width": 1, "height": 1, "layers": [{"type": "imagelayer",
          "image": "../art/nebula.svg"}]})",
       "missing sprite \"nebula\""},
      {"not a map", "{ width: 1", "room_b.json"},
  };
  for (const BadMap& c : cases) {
    TestGame game;
    game.write_room("room_b", c.json);
    try {
      game.assets.load_room(kRoomB, game.catalog.kinds);
      // Records the failure without leaving the loop, so the remaining maps are still tried. An
      // exception of another type is not caught here and fails the test.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const AssetError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("room_b.json"), std::string::npos) << c.what << ": " << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
    }
  }
}

TEST(Rooms, MissingAssetFilesAreNamed) {
  TestGame game;
  // Every file is there but one sprite's picture.
  std::filesystem::create_directories(game.root / "art");
  for (const char* name : {"block", "bar", "animated"})
    std::ofstream(game.root / "art" / (std::string(name) + ".svg")) << "<svg/>";
  try {
    game.assets.verify_files();
    ADD_FAILURE() << "no file is missing";
  } catch (const AssetError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("disc.svg"), std::string::npos) << m;
    EXPECT_NE(m.find("\"disc\""), std::string::npos) << m;
  }
  // With the one absent picture added, the same check must pass, which shows that nothing else was
  // being complained about.
  std::ofstream(game.root / "art" / "disc.svg") << "<svg/>";
  EXPECT_NO_THROW(game.assets.verify_files());
}

TEST(Rooms, MapReadsBackgroundsAndViews) {
  TestGame game;
  game.write_room("room_b", R"({"width": 10, "height": 5, "tilewidth": 48, "tileheight": 48,
    "backgroundcolor": "#102030",
    "properties": [{"name": "views", "type": "bool", "value": true}],
    "layers": [{"type": "imagelayer", "image": "../art/block.svg", "opacity": 0.5,
                "offsetx": 10, "repeatx": true,
                "properties": [{"name": "xscale", "type": "float", "value": 1.5}]}]})");
  RoomData d = game.assets.load_room(kRoomB, game.catalog.kinds);
  // Sizes come out in pixels: 10 tiles of 48 make 480, and 5 make 240.
  EXPECT_EQ(d.width, 480);
  EXPECT_EQ(d.height, 240);
  EXPECT_EQ(d.background, Colour::rgb(0x10, 0x20, 0x30));
  EXPECT_TRUE(d.views_enabled);
  ASSERT_EQ(d.backgrounds.size(), 1u);
  // The sprite is found by the picture's file name without folder or extension: "../art/block.svg"
  // gives "block".
  EXPECT_EQ(d.backgrounds[0].sprite, kBlock);
  EXPECT_DOUBLE_EQ(d.backgrounds[0].alpha, 0.5);
  EXPECT_DOUBLE_EQ(d.backgrounds[0].xscale, 1.5);
  EXPECT_TRUE(d.backgrounds[0].htiled);
}

TEST(Rooms, ObjectsInsideGroupsAreReadWithTheGroupsOffsets) {
  const std::string layers = R"(
      {"type": "objectgroup", "objects": [{"class": "tracer", "x": 1, "y": 2}]},
      {"type": "group", "offsetx": 100, "offsety": 200, "layers": [
        {"type": "objectgroup", "objects": [{"class": "tracer", "x": 3, "y": 4}]},
        {"type": "group", "offsetx": 10, "layers": [
          {"type": "objectgroup", "offsety": 20,
           "objects": [{"class": "tracer", "x": 5, "y": 6}]}]}]})";
  // Begins with a comma because it is appended to the layers above to form one longer list.
  const std::string unknown = R"(, {"type": "group", "layers": [{"type": "objectgroup",
      "objects": [{"class": "dragon", "x": 0, "y": 0}]}]})";
  auto map = [](const std::string& l) {
    return R"({"width": 10, "height": 5, "layers": [)" + l + "]}";
  };
  TestGame game;
  // A kind that the registry does not know is refused inside a group as well.
  game.write_room("room_b", map(layers + unknown));
  EXPECT_THROW(game.assets.load_room(kRoomB, game.catalog.kinds), AssetError);
  game.write_room("room_b", map(layers));
  // Loads the same room again after its file was rewritten, so the earlier refusal must not stick.
  RoomData d = game.assets.load_room(kRoomB, game.catalog.kinds);
  ASSERT_EQ(d.objects.size(), 3u);
  // Offsets add up through all enclosing groups and the layer itself, and an absent one counts as
  // 0. The third object gets x 100 + 10 + 5 = 115 and y 200 + 20 + 6 = 226.
  const Vec2 expected[] = {{1, 2}, {103, 204}, {115, 226}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(d.objects[i].kind, kTracer) << i;
    EXPECT_DOUBLE_EQ(d.objects[i].x, expected[i].x) << i;
    EXPECT_DOUBLE_EQ(d.objects[i].y, expected[i].y) << i;
  }
}

TEST(Rooms, ViewFollowsWithBordersAndMapsTheMouse) {
  TestGame game;
  game.write_room("room_b", R"({"width": 100, "height": 50, "tilewidth": 32, "tileheight": 32,
    "properties": [{"name": "views", "type": "bool", "value": true}]})");
  game.start(kRoomB);
  Traced* cube = game.make(kTracer, 2000, 800, "cube");
  View& v = game.engine->room().views[0];
  v.area = {0, 0, 1600, 900};  // the sniper's wider view in the same port
  v.follow = cube->handle();
  // The borders are half the view's width and height, which leaves no slack: the view must centre
  // on the cube. Its left edge becomes 2000 - 800 = 1200 and its top 800 - 450 = 350, well inside
  // the room of 3200 by 1600.
  v.hborder = 800;
  v.vborder = 450;
  InputEvent move;
  move.type = InputEvent::Type::MouseMove;
  move.position = {640, 360};
  game.backend.script(1, move);
  game.frames(1);
  EXPECT_DOUBLE_EQ(v.area.x1, 1200);
  EXPECT_DOUBLE_EQ(v.area.y1, 350);
  EXPECT_DOUBLE_EQ(v.area.width(), 1600);
  // The middle of the port is the middle of the view, 1200 + 800 and 350 + 450. Mapped through the
  // view's place before it followed the cube, the result would be (800, 450).
  EXPECT_EQ(game.engine->mouse_room(), (Vec2{2000, 800}));
}

}  // namespace
}  // namespace cf::test
