/*
 * Stores the asset definitions by number, with a second map from name to number for each type, and
 * builds the file paths under the root folder. Every add goes through add_def, which keeps the two
 * maps in step, and the lookups share find_def and find_name. A failed lookup gives a null pointer
 * or an invalid id and does not throw.
 */
#include "platform/assets.h"

#include <system_error>

namespace cf {
namespace {

template <class Def, class IdT>
void add_def(std::unordered_map<IdT, Def>& defs, std::unordered_map<std::string, IdT>& names,
             Def def) {
  // Checked before either map changes, so a refused asset leaves both as they were.
  if (!def.id.valid() || defs.count(def.id) != 0 || names.count(def.name) != 0)
    throw AssetError("asset added twice or without a number: " + def.name);
  names[def.name] = def.id;
  // Copied out so that the key does not refer into the def that the same call moves from.
  IdT id = def.id;
  defs.emplace(id, std::move(def));
}

template <class Def, class IdT>
const Def* find_def(const std::unordered_map<IdT, Def>& defs, IdT id) {
  auto it = defs.find(id);
  // The pointer stays good while more assets are added, since an unordered_map does not move its
  // elements when it grows.
  return it == defs.end() ? nullptr : &it->second;
}

template <class IdT>
IdT find_name(const std::unordered_map<std::string, IdT>& names, std::string_view name) {
  auto it = names.find(std::string(name));
  return it == names.end() ? IdT{} : it->second;
}

}  // namespace

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

void Assets::add(SpriteDef def) {
  add_def(sprites_, sprite_names_, std::move(def));
}
void Assets::add(SoundDef def) {
  add_def(sounds_, sound_names_, std::move(def));
}
void Assets::add(FontDef def) {
  add_def(fonts_, font_names_, std::move(def));
}
void Assets::add(RoomDef def) {
  // Taken now because the next line moves def away; it joins room_order_ only after add_def has
  // accepted the room.
  RoomId id = def.id;
  add_def(rooms_, room_names_, std::move(def));
  room_order_.push_back(id);
}

const SpriteDef* Assets::sprite(SpriteId id) const {
  return find_def(sprites_, id);
}
const SoundDef* Assets::sound(SoundId id) const {
  return find_def(sounds_, id);
}
const FontDef* Assets::font(FontId id) const {
  return find_def(fonts_, id);
}
const RoomDef* Assets::room(RoomId id) const {
  return find_def(rooms_, id);
}
SpriteId Assets::sprite_named(std::string_view n) const {
  return find_name(sprite_names_, n);
}
SoundId Assets::sound_named(std::string_view n) const {
  return find_name(sound_names_, n);
}
FontId Assets::font_named(std::string_view n) const {
  return find_name(font_names_, n);
}
RoomId Assets::room_named(std::string_view n) const {
  return find_name(room_names_, n);
}

std::filesystem::path Assets::sprite_file(const SpriteDef& s) const {
  return root_ / "art" / (s.name + ".svg");
}
std::filesystem::path Assets::sound_file(const SoundDef& s) const {
  return root_ / "sounds" / (s.name + ".wav");
}
std::filesystem::path Assets::font_file(const FontDef& f) const {
  std::filesystem::path own = root_ / "fonts" / f.family;
  std::error_code ec;
  // An empty family would name the fonts folder itself, which can exist, so it is ruled out first.
  if (!f.family.empty() && std::filesystem::exists(own, ec)) return own;
  return root_ / "fonts" / kStandInFont;
}
std::filesystem::path Assets::room_file(const RoomDef& r) const {
  return root_ / "rooms" / (r.name + ".json");
}

// Fonts are not checked here. The maps are unordered, so which of several missing files is
// reported first is not fixed.
void Assets::verify_files() const {
  std::error_code ec;
  auto check = [&](const std::filesystem::path& p, const std::string& name) {
    if (!std::filesystem::exists(p, ec))
      throw AssetError(p.string() + ": missing file for \"" + name + "\"");
  };
  for (const auto& [id, s] : sprites_)
    check(sprite_file(s), s.name);
  for (const auto& [id, s] : sounds_)
    check(sound_file(s), s.name);
  for (const auto& [id, r] : rooms_)
    check(room_file(r), r.name);
}

}  // namespace cf
