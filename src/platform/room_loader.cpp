// Rooms are Tiled maps saved as JSON. Object layers, also inside group layers, place instances,
// each object naming its kind by its class (or type, or name) with its x and y as the instance's
// position (where the sprite's origin goes) and "xscale"/"yscale" properties; image layers are the
// room's background layers, naming their sprite by the image's file name. Map properties set what a
// map has no field for: "views" (bool), "persistent" (bool), "room_width" and "room_height" (in
// pixels, over the tile size).
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/kinds.h"

namespace cf {
namespace {

using nlohmann::json;

std::string property_text(const json& p) {
  const json& v = p.value("value", json());
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  if (v.is_number()) return v.dump();
  return {};
}

std::map<std::string, std::string> properties_of(const json& j) {
  std::map<std::string, std::string> out;
  if (!j.contains("properties") || !j["properties"].is_array()) return out;
  for (const json& p : j["properties"])
    if (p.is_object() && p.contains("name")) out[p["name"].get<std::string>()] = property_text(p);
  return out;
}

double number_or(const std::map<std::string, std::string>& props, const std::string& key,
                 double def) {
  auto it = props.find(key);
  if (it == props.end()) return def;
  try {
    return std::stod(it->second);
  } catch (const std::exception&) {
    return def;
  }
}

Colour parse_colour(const std::string& text) {
  // "#rrggbb" or "#aarrggbb"
  if (text.size() < 7 || text[0] != '#') return colours::black;
  std::string hex = text.substr(text.size() - 6);
  auto v = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
  return Colour::rgb(static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255),
                     static_cast<int>(v & 255));
}

std::string kind_name_of(const json& o) {
  for (const char* key : {"class", "type", "name"}) {
    if (o.contains(key) && o[key].is_string() && !o[key].get<std::string>().empty())
      return o[key].get<std::string>();
  }
  return {};
}

// An object layer's objects, or those of every object layer inside a group, nested groups
// included. Tiled keeps a layer's objects where they were drawn and shifts the whole layer by its
// offset, which adds up through the groups that hold it.
void read_objects(const json& layer, double ox, double oy, const KindRegistry& kinds,
                  const std::string& where, RoomData& data) {
  ox += layer.value("offsetx", 0.0);
  oy += layer.value("offsety", 0.0);
  if (layer.value("type", "") == "group") {
    for (const json& inner : layer.value("layers", json::array()))
      read_objects(inner, ox, oy, kinds, where, data);
    return;
  }
  if (layer.value("type", "") != "objectgroup") return;
  for (const json& o : layer.value("objects", json::array())) {
    std::string name = kind_name_of(o);
    const KindInfo* kind = kinds.find(name);
    if (kind == nullptr) throw AssetError(where + "unknown kind \"" + name + "\"");
    RoomObject obj;
    obj.kind = kind->id;
    obj.x = ox + o.value("x", 0.0);
    obj.y = oy + o.value("y", 0.0);
    obj.angle = -o.value("rotation", 0.0);  // the map turns clockwise
    obj.properties = properties_of(o);
    obj.xscale = number_or(obj.properties, "xscale", 1);
    obj.yscale = number_or(obj.properties, "yscale", 1);
    data.objects.push_back(std::move(obj));
  }
}

}  // namespace

RoomData Assets::load_room(RoomId id, const KindRegistry& kinds) const {
  const RoomDef* def = room(id);
  if (def == nullptr) throw AssetError("no room numbered " + std::to_string(id.value));
  std::filesystem::path file = room_file(*def);
  std::string where = file.string() + ": ";
  std::ifstream in(file);
  if (!in) throw AssetError(where + "cannot read the map of room \"" + def->name + "\"");
  json map;
  try {
    map = json::parse(in);
  } catch (const json::exception& e) {
    throw AssetError(where + "not a map: " + e.what());
  }
  RoomData data;
  data.id = id;
  data.name = def->name;
  try {
    auto props = properties_of(map);
    int tw = map.value("tilewidth", 1), th = map.value("tileheight", 1);
    data.width = static_cast<int>(number_or(props, "room_width", map.value("width", 0) * tw));
    data.height = static_cast<int>(number_or(props, "room_height", map.value("height", 0) * th));
    if (map.contains("backgroundcolor"))
      data.background = parse_colour(map["backgroundcolor"].get<std::string>());
    data.views_enabled = number_or(props, "views", 0) != 0;
    data.persistent = number_or(props, "persistent", 0) != 0;
    for (const json& layer : map.value("layers", json::array())) {
      std::string type = layer.value("type", "");
      if (type == "objectgroup" || type == "group") {
        read_objects(layer, 0, 0, kinds, where, data);
      } else if (type == "imagelayer") {
        std::string image = layer.value("image", "");
        std::string name = std::filesystem::path(image).stem().string();
        SpriteId sprite = sprite_named(name);
        if (!sprite.valid()) throw AssetError(where + "missing sprite \"" + name + "\"");
        auto lp = properties_of(layer);
        RoomBackground bg;
        bg.sprite = sprite;
        bg.x = layer.value("offsetx", 0.0);
        bg.y = layer.value("offsety", 0.0);
        bg.alpha = layer.value("opacity", 1.0);
        bg.visible = layer.value("visible", true);
        bg.htiled = layer.value("repeatx", false);
        bg.vtiled = layer.value("repeaty", false);
        bg.xscale = number_or(lp, "xscale", 1);
        bg.yscale = number_or(lp, "yscale", 1);
        bg.foreground = number_or(lp, "foreground", 0) != 0;
        if (data.backgrounds.size() < 8) data.backgrounds.push_back(bg);
      }
    }
  } catch (const json::exception& e) {
    throw AssetError(where + "bad map: " + e.what());
  } catch (const std::logic_error& e) {
    throw AssetError(where + "bad value: " + e.what());
  }
  return data;
}

}  // namespace cf
