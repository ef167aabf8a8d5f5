#include "service/state/local_variables.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "service/state/handle_value.h"

namespace cf::service {

namespace {

using Getter = Value (*)(const Instance&, const Scene&);
using Setter = void (*)(Instance&, double);

struct ReadRow {
  std::string_view name;
  Getter get;
};
struct WriteRow {
  std::string_view name;
  Setter set;
};

Value none(const Instance&, const Scene&) {
  return Value(0.0);
}
Value no_text(const Instance&, const Scene&) {
  return Value("");
}
Value no_timeline(const Instance&, const Scene&) {
  return Value(-1.0);
}

const SpriteDef* sprite_of(const Instance& i, const Scene& s) {
  return s.assets() != nullptr ? s.assets()->sprite(i.sprite) : nullptr;
}
template <class F>
Value of_sprite(const Instance& i, const Scene& s, F f) {
  const SpriteDef* d = sprite_of(i, s);
  return d != nullptr ? Value(f(*d)) : Value(0.0);
}
template <class F>
Value of_room(const Scene& s, F f) {
  return s.room() != nullptr ? Value(f(*s.room())) : Value(0.0);
}
template <class F>
Value of_background(const Scene& s, F f) {
  const Room* r = s.room();
  return r != nullptr && !r->backgrounds.empty() ? Value(f(r->backgrounds.front())) : Value(0.0);
}
// The size of background layer 0's sprite; 0 without a layer or a sprite.
template <class F>
Value of_background_sprite(const Scene& s, F f) {
  const Room* r = s.room();
  const SpriteDef* d = r != nullptr && !r->backgrounds.empty() && s.assets() != nullptr
                           ? s.assets()->sprite(r->backgrounds.front().sprite)
                           : nullptr;
  return d != nullptr ? Value(f(*d)) : Value(0.0);
}
template <class F>
Value of_view(const Scene& s, F f) {
  return s.room() != nullptr ? Value(f(s.room()->views[0])) : Value(0.0);
}
template <class F>
Value of_engine(const Scene& s, F f) {
  return s.engine() != nullptr ? Value(f(*s.engine())) : Value(0.0);
}
double b(bool v) {
  return v ? 1.0 : 0.0;
}

// The key held: the last key pressed while it is still down, else the lowest held, else 0.
double key_held(const Input& in) {
  if (in.last_key() != Key::None && in.key_held(in.last_key())) return double(in.last_key());
  for (int k = 1; k < kKeyCount; ++k) {
    if (in.key_held(static_cast<Key>(k))) return k;
  }
  return 0;
}
// The mouse button held: 1 left, 2 right, 3 middle (the first of them held), 0 none.
double mouse_held(const Input& in) {
  for (const MouseButton m : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    if (in.mouse_held(m)) return double(static_cast<int>(m) + 1);
  }
  return 0;
}

// The button pressed last, numbered as the held one; 0 before the first press.
double last_mouse_button(const Input& in) {
  const auto m = in.last_mouse_button();
  return m ? double(static_cast<int>(*m) + 1) : 0.0;
}

constexpr std::array kReaders = {
    // Timeline: the engine has none.
    ReadRow{"timeline_index", no_timeline},
    ReadRow{"timeline_position", none},
    ReadRow{"timeline_speed", none},
    // The room.
    ReadRow{"room",
            [](const Instance&, const Scene& s) {
              return of_room(s, [](const Room& r) { return double(r.id.value); });
            }},
    ReadRow{"room_first", none},
    ReadRow{"room_last",
            [](const Instance&, const Scene& s) {
              return of_engine(s, [](const Engine& e) {
                return double(e.assets().room_count()) - 1;
              });
            }},
    ReadRow{"room_width",
            [](const Instance&, const Scene& s) {
              return of_room(s, [](const Room& r) { return double(r.width); });
            }},
    ReadRow{"room_height",
            [](const Instance&, const Scene& s) {
              return of_room(s, [](const Room& r) { return double(r.height); });
            }},
    // The room's caption is the window's title.
    ReadRow{"room_caption",
            [](const Instance&, const Scene& s) {
              return s.engine() != nullptr ? Value(s.engine()->backend().title()) : Value("");
            }},
    ReadRow{"room_persistent",
            [](const Instance&, const Scene& s) {
              return of_room(s, [](const Room& r) { return b(r.persistent); });
            }},
    // Game-wide score, lives and health: the engine keeps none.
    ReadRow{"score", none},
    ReadRow{"lives", none},
    ReadRow{"health", none},
    ReadRow{"show_score", none},
    ReadRow{"show_lives", none},
    ReadRow{"show_health", none},
    ReadRow{"caption_score", no_text},
    ReadRow{"caption_lives", no_text},
    ReadRow{"caption_health", no_text},
    // The running event.
    ReadRow{"event_type", none},
    ReadRow{"event_number", none},
    ReadRow{"event_object",
            [](const Instance& i, const Scene&) { return Value(double(i.kind().value)); }},
    ReadRow{"event_action", none},
    // The last error.
    ReadRow{"error_occurred", none},
    ReadRow{"error_last", no_text},
    // The keyboard.
    ReadRow{"keyboard_key",
            [](const Instance&, const Scene& s) {
              return of_engine(s, [](Engine& e) { return key_held(e.input()); });
            }},
    ReadRow{"last_key",
            [](const Instance&, const Scene& s) {
              return of_engine(s, [](Engine& e) { return double(e.input().last_key()); });
            }},
    ReadRow{"last_char",
            [](const Instance&, const Scene& s) {
              return s.engine() != nullptr ? Value(s.engine()->input().last_char()) : Value("");
            }},
    ReadRow{"keyboard_string",
            [](const Instance&, const Scene& s) {
              return s.engine() != nullptr ? Value(s.engine()->input().typed_text()) : Value("");
            }},
    // The mouse and the cursor.
    ReadRow{"mouse_x",
            [](const Instance&, const Scene& s) {
              return of_engine(s, [](const Engine& e) { return e.mouse_room().x; });
            }},
    ReadRow{"mouse_y",
            [](const Instance&, const Scene& s) {
              return of_engine(s, [](const Engine& e) { return e.mouse_room().y; });
            }},
    ReadRow{"mouse_button",
            [](const Instance&, const Scene& s) {
              return of_engine(s, [](Engine& e) { return mouse_held(e.input()); });
            }},
    ReadRow{"mouse_lastbutton",
            [](const Instance&, const Scene& s) {
              return of_engine(s, [](Engine& e) { return last_mouse_button(e.input()); });
            }},
    ReadRow{"cursor_sprite", no_timeline},
    // The instance's appearance.
    ReadRow{"visible", [](const Instance& i, const Scene&) { return Value(b(i.visible)); }},
    ReadRow{"sprite_index",
            [](const Instance& i, const Scene&) { return Value(double(i.sprite.value)); }},
    ReadRow{"sprite_width",
            [](const Instance& i, const Scene& s) {
              return of_sprite(i, s, [](const SpriteDef& d) { return double(d.width); });
            }},
    ReadRow{"sprite_height",
            [](const Instance& i, const Scene& s) {
              return of_sprite(i, s, [](const SpriteDef& d) { return double(d.height); });
            }},
    ReadRow{"sprite_xoffset",
            [](const Instance& i, const Scene& s) {
              return of_sprite(i, s, [](const SpriteDef& d) { return d.origin.x; });
            }},
    ReadRow{"sprite_yoffset",
            [](const Instance& i, const Scene& s) {
              return of_sprite(i, s, [](const SpriteDef& d) { return d.origin.y; });
            }},
    ReadRow{"image_number",
            [](const Instance& i, const Scene& s) {
              return of_sprite(i, s, [](const SpriteDef& d) { return double(d.frames); });
            }},
    ReadRow{"image_index", [](const Instance& i, const Scene&) { return Value(i.image_index); }},
    ReadRow{"image_speed", [](const Instance& i, const Scene&) { return Value(i.image_speed); }},
    ReadRow{"depth", [](const Instance& i, const Scene&) { return Value(double(i.depth)); }},
    ReadRow{"image_xscale", [](const Instance& i, const Scene&) { return Value(i.image_xscale); }},
    ReadRow{"image_yscale", [](const Instance& i, const Scene&) { return Value(i.image_yscale); }},
    ReadRow{"image_angle", [](const Instance& i, const Scene&) { return Value(i.image_angle); }},
    ReadRow{"image_alpha", [](const Instance& i, const Scene&) { return Value(i.image_alpha); }},
    ReadRow{"image_blend",
            [](const Instance& i, const Scene&) { return Value(double(i.image_blend.bgr)); }},
    // The bounding box.
    ReadRow{"bbox_left", [](const Instance& i, const Scene&) { return Value(i.bbox().x1); }},
    ReadRow{"bbox_right", [](const Instance& i, const Scene&) { return Value(i.bbox().x2); }},
    ReadRow{"bbox_top", [](const Instance& i, const Scene&) { return Value(i.bbox().y1); }},
    ReadRow{"bbox_bottom", [](const Instance& i, const Scene&) { return Value(i.bbox().y2); }},
    // The room's background colour.
    ReadRow{"background",
            [](const Instance&, const Scene& s) {
              return of_room(s, [](const Room& r) { return double(r.background.bgr); });
            }},
    ReadRow{"show_background_colour",
            [](const Instance&, const Scene& s) {
              return of_room(s, [](const Room& r) { return b(r.show_background_colour); });
            }},
    // Background layer 0.
    ReadRow{"background_visible",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return b(g.visible); });
            }},
    ReadRow{"background_foreground",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return b(g.foreground); });
            }},
    ReadRow{"background_sprite",
            [](const Instance&, const Scene& s) {
              return of_background(s,
                                   [](const RoomBackground& g) { return double(g.sprite.value); });
            }},
    ReadRow{"background_x",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return g.x; });
            }},
    ReadRow{"background_y",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return g.y; });
            }},
    ReadRow{"background_width",
            [](const Instance&, const Scene& s) {
              return of_background_sprite(s, [](const SpriteDef& d) { return double(d.width); });
            }},
    ReadRow{"background_height",
            [](const Instance&, const Scene& s) {
              return of_background_sprite(s, [](const SpriteDef& d) { return double(d.height); });
            }},
    ReadRow{"background_htiled",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return b(g.htiled); });
            }},
    ReadRow{"background_vtiled",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return b(g.vtiled); });
            }},
    ReadRow{"background_xscale",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return g.xscale; });
            }},
    ReadRow{"background_yscale",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return g.yscale; });
            }},
    ReadRow{"background_hspeed", none},
    ReadRow{"background_vspeed", none},
    ReadRow{"background_blend",
            [](const Instance&, const Scene&) { return Value(double(colours::white.bgr)); }},
    ReadRow{"background_alpha",
            [](const Instance&, const Scene& s) {
              return of_background(s, [](const RoomBackground& g) { return g.alpha; });
            }},
    // The views (view 0).
    ReadRow{"views_enabled",
            [](const Instance&, const Scene& s) {
              return of_room(s, [](const Room& r) { return b(r.views_enabled); });
            }},
    ReadRow{"view_current",
            [](const Instance&, const Scene& s) {
              // The view being drawn; 0 outside the drawing, as in a view-less room.
              return of_engine(s, [](Engine& e) { return double(std::max(0, e.draw().view_index())); });
            }},
    ReadRow{"view_visible",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return b(v.visible); });
            }},
    ReadRow{"view_x",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.area.x1; });
            }},
    ReadRow{"view_y",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.area.y1; });
            }},
    ReadRow{"view_width",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.area.width(); });
            }},
    ReadRow{"view_height",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.area.height(); });
            }},
    ReadRow{"port_x",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.port.x1; });
            }},
    ReadRow{"port_y",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.port.y1; });
            }},
    ReadRow{"port_width",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.port.width(); });
            }},
    ReadRow{"port_height",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.port.height(); });
            }},
    ReadRow{"view_angle", none},
    ReadRow{"view_hborder",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.hborder; });
            }},
    ReadRow{"view_vborder",
            [](const Instance&, const Scene& s) {
              return of_view(s, [](const View& v) { return v.vborder; });
            }},
    ReadRow{"view_hspeed", no_timeline},
    ReadRow{"view_vspeed", no_timeline},
    ReadRow{"view_follow",
            [](const Instance&, const Scene& s) {
              const InstanceHandle h = s.room() != nullptr ? s.room()->views[0].follow : InstanceHandle{};
              return handle_value(s.find(h) != nullptr ? h : InstanceHandle{});
            }},
    // The program's setting.
    ReadRow{"working_directory", no_text},
    ReadRow{"temp_directory", no_text},
    ReadRow{"program_directory", no_text},
    ReadRow{"game_id", [](const Instance&, const Scene& s) { return Value(s.game_id()); }},
    ReadRow{"secure_mode", none},
    // The position.
    ReadRow{"x", [](const Instance& i, const Scene&) { return Value(i.x); }},
    ReadRow{"y", [](const Instance& i, const Scene&) { return Value(i.y); }},
    // The current asynchronous event.
    ReadRow{"async_load", no_timeline},
};
static_assert(kReaders.size() == 95);

constexpr std::array kWriters = {
    // No timeline to move.
    WriteRow{"timeline_index", [](Instance&, double) {}},
    WriteRow{"timeline_position", [](Instance&, double) {}},
    WriteRow{"timeline_speed", [](Instance&, double) {}},
    WriteRow{"visible", [](Instance& i, double v) { i.visible = v > 0.5; }},
    WriteRow{"sprite_index",
             [](Instance& i, double v) {
               if (std::fabs(v) < 2147483647.0) i.sprite = SpriteId(static_cast<std::int32_t>(v));
             }},
    WriteRow{"image_index", [](Instance& i, double v) { i.image_index = v; }},
    WriteRow{"image_speed", [](Instance& i, double v) { i.image_speed = v; }},
    WriteRow{"depth",
             [](Instance& i, double v) {
               if (std::fabs(v) < 2147483647.0) i.depth = static_cast<int>(v);
             }},
    WriteRow{"image_xscale", [](Instance& i, double v) { i.image_xscale = v; }},
    WriteRow{"image_yscale", [](Instance& i, double v) { i.image_yscale = v; }},
    WriteRow{"image_angle", [](Instance& i, double v) { i.image_angle = v; }},
    WriteRow{"image_alpha", [](Instance& i, double v) { i.image_alpha = v; }},
    WriteRow{"image_blend",
             [](Instance& i, double v) {
               if (v >= 0 && v <= 0xFFFFFF) i.image_blend = Colour(static_cast<std::uint32_t>(v));
             }},
    WriteRow{"x", [](Instance& i, double v) { i.x = v; }},
    WriteRow{"y", [](Instance& i, double v) { i.y = v; }},
};

}  // namespace

std::optional<Value> local_variable_get(const Instance& inst, const Scene& scene,
                                        std::string_view name) {
  for (const ReadRow& row : kReaders) {
    if (row.name == name) return row.get(inst, scene);
  }
  return std::nullopt;
}

void local_variable_set(Instance& inst, std::string_view name, const Value& value) {
  if (!value.is_number() || !std::isfinite(value.number())) return;
  for (const WriteRow& row : kWriters) {
    if (row.name == name) return row.set(inst, value.number());
  }
}

std::size_t local_variable_reader_size() {
  return kReaders.size();
}
std::size_t local_variable_writer_size() {
  return kWriters.size();
}

}  // namespace cf::service
