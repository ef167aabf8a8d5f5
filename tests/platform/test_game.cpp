/*
 * Builds the small game that the engine's tests share. The constructor makes a temporary assets
 * folder, registers sprites, rooms and kinds, writes two room maps, and only then creates the
 * engine over the headless backend. make() adds an instance and ties it to the game's trace, where
 * tests read what ran, and the destructor ends the engine before it deletes the folder.
 */
#include "test_game.h"

#include <fstream>
#include <random>

namespace cf::test {
namespace {

std::filesystem::path fresh_folder() {
  static std::mt19937_64 names(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() / ("cf-platform-" + std::to_string(names()));
  std::filesystem::create_directories(dir / "rooms");
  return dir;
}

void add_sprite(Assets& a, SpriteId id, const char* name, int w, int h, int frames,
                ShapeKind shape) {
  SpriteDef d;
  d.id = id;
  d.name = name;
  d.width = w;
  d.height = h;
  d.frames = frames;
  d.origin = {w / 2.0, h / 2.0};
  d.shape.kind = shape;
  a.add(d);
}

}  // namespace

// root is declared before assets, so the folder exists by the time assets is built on it.
TestGame::TestGame(EngineConfig config) : root(fresh_folder()), assets(root) {
  add_sprite(assets, kBlock, "block", 48, 48, 1, ShapeKind::Rectangle);
  add_sprite(assets, kBar, "bar", 96, 16, 1, ShapeKind::Rectangle);
  add_sprite(assets, kDisc, "disc", 32, 32, 1, ShapeKind::Ellipse);
  add_sprite(assets, kAnimated, "animated", 16, 16, 4, ShapeKind::Rectangle);
  assets.add(RoomDef{kRoomA, "room_a"});
  assets.add(RoomDef{kRoomB, "room_b"});
  write_room("room_a", R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})");
  write_room("room_b", R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})");

  struct Row {
    KindId id;
    const char* name;
    SpriteId sprite;
    KindId parent;
    std::vector<KindId> contacts;
    bool solid;
    void (*bind)(KindInfo&);
  };
  // Floor as a parent makes a kind count as a floor: a bullet lists only kFloor and still meets
  // walls.
  const Row rows[] = {
      {kFloor, "floor", kBlock, {}, {}, true, bind_class<Traced>},
      {kCube, "cube", kBlock, {}, {kFloor}, false, bind_class<Traced>},
      {kWall, "wall", kBlock, kFloor, {}, true, bind_class<Traced>},
      {kBullet, "bullet", kBar, {}, {kFloor}, false, bind_class<Traced>},
      {kTracer, "tracer", kBlock, {}, {}, false, bind_class<Traced>},
      {kGhost, "ghost", kBlock, kFloor, {}, false, bind_class<Refuser>},
      {kIdle, "idle", kBlock, {}, {}, false, bind_class<Plain>},
      {kHazard, "hazard", kBlock, kFloor, {kCube}, false, bind_class<Traced>},
      {kSticker, "sticker", kBlock, {}, {kIdle}, false, bind_class<Sticker>},
      {kUpright, "upright", kBar, {}, {}, false, bind_class<Plain>},
      {kPointed, "pointed", kBlock, {}, {}, false, bind_class<Pointed>},
  };
  for (const Row& r : rows) {
    KindInfo k;
    k.id = r.id;
    k.name = r.name;
    k.sprite = r.sprite;
    k.parent = r.parent;
    k.contacts = r.contacts;
    k.solid = r.solid;
    k.shape_turns = r.id != kUpright;
    r.bind(k);
    catalog.kinds.add(std::move(k));
  }
  engine = std::make_unique<Engine>(backend, assets, catalog, config);
}

TestGame::~TestGame() {
  // trace is declared after engine and would otherwise go first, while instances still hold a
  // pointer to it.
  engine.reset();
  // The form with an error code reports a failed removal without throwing, which a destructor must
  // not do.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void TestGame::write_room(const std::string& name, const std::string& json) {
  std::ofstream(root / "rooms" / (name + ".json")) << json;
}

Traced* TestGame::make(KindId kind, double x, double y, const std::string& name) {
  // Trace and name are set only after creation, so events that run inside create_as are not
  // recorded.
  auto* t = engine->create_as<Traced>(kind, x, y);
  if (t != nullptr) {
    t->trace = &trace;
    t->name = name;
  }
  return t;
}

}  // namespace cf::test
