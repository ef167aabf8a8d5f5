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

KindInfo kind(KindId id, const char* name, SpriteId sprite) {
  KindInfo k;
  k.id = id;
  k.name = name;
  k.sprite = sprite;
  return k;
}

}  // namespace

TestGame::TestGame(EngineConfig config) : root(fresh_folder()), assets(root) {
  add_sprite(assets, kBlock, "block", 48, 48, 1, ShapeKind::Rectangle);
  add_sprite(assets, kBar, "bar", 96, 16, 1, ShapeKind::Rectangle);
  add_sprite(assets, kDisc, "disc", 32, 32, 1, ShapeKind::Ellipse);
  add_sprite(assets, kAnimated, "animated", 16, 16, 4, ShapeKind::Rectangle);
  assets.add(RoomDef{kRoomA, "room_a"});
  assets.add(RoomDef{kRoomB, "room_b"});
  write_room("room_a", R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})");
  write_room("room_b", R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})");

  KindInfo floor = kind(kFloor, "floor", kBlock);
  bind_class<Traced>(floor);
  floor.solid = true;
  KindInfo cube = kind(kCube, "cube", kBlock);
  bind_class<Traced>(cube);
  cube.contacts = {kFloor};
  KindInfo wall = kind(kWall, "wall", kBlock);
  bind_class<Traced>(wall);
  wall.parent = kFloor;
  wall.solid = true;
  KindInfo bullet = kind(kBullet, "bullet", kBar);
  bind_class<Traced>(bullet);
  bullet.contacts = {kFloor};
  KindInfo tracer = kind(kTracer, "tracer", kBlock);
  bind_class<Traced>(tracer);
  KindInfo ghost = kind(kGhost, "ghost", kBlock);
  bind_class<Refuser>(ghost);
  ghost.parent = kFloor;
  KindInfo idle = kind(kIdle, "idle", kBlock);
  bind_class<Plain>(idle);
  KindInfo hazard = kind(kHazard, "hazard", kBlock);
  bind_class<Traced>(hazard);
  hazard.parent = kFloor;
  hazard.contacts = {kCube};
  KindInfo sticker = kind(kSticker, "sticker", kBlock);
  bind_class<Sticker>(sticker);
  sticker.contacts = {kIdle};
  for (auto* k : {&floor, &cube, &wall, &bullet, &tracer, &ghost, &idle, &hazard, &sticker})
    catalog.kinds.add(std::move(*k));
  engine = std::make_unique<Engine>(backend, assets, catalog, config);
}

TestGame::~TestGame() {
  engine.reset();
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void TestGame::write_room(const std::string& name, const std::string& json) {
  std::ofstream(root / "rooms" / (name + ".json")) << json;
}

Traced* TestGame::make(KindId kind, double x, double y, const std::string& name) {
  auto* t = engine->create_as<Traced>(kind, x, y);
  if (t != nullptr) {
    t->trace = &trace;
    t->name = name;
  }
  return t;
}

}  // namespace cf::test
