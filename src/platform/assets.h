#pragma once
// The game's assets, each with a fixed number and a name that can be looked up both ways.
// Sprites are SVG strips (assets/art/NAME.svg, frames side by side), sounds are rendered from
// recipes at build time (share/cubefall/sounds/NAME.wav), rooms are Tiled maps
// (assets/rooms/NAME.json) whose objects name kinds.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/ids.h"

namespace cf {

enum class ShapeKind : std::uint8_t { None, Rectangle, Ellipse, Polygon };

// A convex contact shape in the sprite's own pixels (origin at the frame's top-left).
struct ContactShape {
  ShapeKind kind = ShapeKind::Rectangle;
  Rect box;                  // Rectangle and Ellipse; an empty box means the whole frame
  std::vector<Vec2> points;  // Polygon, convex, in order
};

struct SpriteDef {
  SpriteId id;
  std::string name;
  int width = 0;  // one frame, in game pixels
  int height = 0;
  int frames = 1;
  Vec2 origin;
  ContactShape shape;
};

struct SoundDef {
  SoundId id;
  std::string name;
};

struct FontDef {
  FontId id;
  std::string name;
  std::string family;  // a bundled font's file name, or a system font name
  int size = 12;
  bool bold = false;
};

struct RoomDef {
  RoomId id;
  std::string name;
};

// One object placed in a room by its map.
struct RoomObject {
  KindId kind;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  std::map<std::string, std::string> properties;
};

struct RoomBackground {
  SpriteId sprite;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double alpha = 1;
  bool htiled = false, vtiled = false;
  bool visible = true;
  bool foreground = false;
};

struct RoomData {
  RoomId id;
  std::string name;
  int width = 1280;
  int height = 720;
  Colour background = colours::black;
  bool persistent = false;
  std::vector<RoomBackground> backgrounds;  // up to 8
  std::vector<RoomObject> objects;
  bool views_enabled = false;
};

class KindRegistry;

class Assets {
 public:
  // The bundled font that serves where a family is missing.
  static constexpr const char* kStandInFont = "DejaVuSans.ttf";

  Assets(std::filesystem::path root);  // the folder holding art/, sounds/, rooms/, fonts/
  const std::filesystem::path& root() const { return root_; }

  void add(SpriteDef def);
  void add(SoundDef def);
  void add(FontDef def);
  void add(RoomDef def);

  const SpriteDef* sprite(SpriteId id) const;
  const SoundDef* sound(SoundId id) const;
  const FontDef* font(FontId id) const;
  const RoomDef* room(RoomId id) const;
  SpriteId sprite_named(std::string_view name) const;
  SoundId sound_named(std::string_view name) const;
  FontId font_named(std::string_view name) const;
  RoomId room_named(std::string_view name) const;

  std::size_t sprite_count() const { return sprites_.size(); }
  std::size_t sound_count() const { return sounds_.size(); }
  std::size_t room_count() const { return rooms_.size(); }
  const std::vector<RoomId>& room_order() const { return room_order_; }

  std::filesystem::path sprite_file(const SpriteDef& s) const;
  std::filesystem::path sound_file(const SoundDef& s) const;
  std::filesystem::path font_file(const FontDef& f) const;  // falls back to the bundled stand-in
  std::filesystem::path room_file(const RoomDef& r) const;

  // Reads a room's Tiled map. Throws AssetError naming the file and the name when the map names
  // an unknown kind or a missing sprite.
  RoomData load_room(RoomId id, const KindRegistry& kinds) const;
  // Throws AssetError for the first sprite, sound or room file that is missing.
  void verify_files() const;

 private:
  std::filesystem::path root_;
  std::unordered_map<SpriteId, SpriteDef> sprites_;
  std::vector<const SpriteDef*> sprite_index_;  // by number: contacts look sprites up often
  std::unordered_map<SoundId, SoundDef> sounds_;
  std::unordered_map<FontId, FontDef> fonts_;
  std::unordered_map<RoomId, RoomDef> rooms_;
  std::vector<RoomId> room_order_;  // in the order added: room_goto_next follows it
  std::unordered_map<std::string, SpriteId> sprite_names_;
  std::unordered_map<std::string, SoundId> sound_names_;
  std::unordered_map<std::string, FontId> font_names_;
  std::unordered_map<std::string, RoomId> room_names_;
};

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace cf
