#pragma once
// The window engine: every element of every loaded window, their documents' styles and constants,
// the caches, the layout-event queue and the keyboard focus, in one object.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/value.h"
#include "ui/layout/canvas.h"
#include "ui/layout/ease.h"
#include "ui/layout/element_cache.h"
#include "ui/layout/element_store.h"
#include "ui/layout/frame_input.h"

namespace cf::layout {

using ConstantMap = std::unordered_map<std::string, Value>;
using StyleTable = std::unordered_map<std::string, StyleMap>;
// Called before an event is queued; the event is queued only when it returns true.
using EventFilter = std::function<bool(ElementId, std::string_view)>;

// What the engine needs of its host besides drawing.
struct EngineHost {
  Canvas& canvas;
  std::function<Vec2()> room_size;  // width and height of the current room
  std::function<std::int64_t()> millis;
  std::function<double()> frame_rate;
  bool debug = false;
  std::string web_host = "orvane.net";  // named in the terms-of-use text
};

// The windows' fonts behind the font sentinels -2, -3 and -4.
enum class WindowFont : std::uint8_t { Title = 0, Text = 1, Small = 2 };

class WindowEngine final {
 public:
  explicit WindowEngine(EngineHost host);

  // --- element store ---
  ElementStore& store() { return store_; }
  const ElementStore& store() const { return store_; }
  ElementId create(double type) { return store_.create(type); }
  void copy(ElementId to, ElementId from) { store_.copy(to, from); }
  bool add(ElementId parent, ElementId child);
  void destroy(ElementId e, bool children_only);
  void destroy_internal(ElementId e) { store_.free_id(e); }
  ElementId find(ElementId root, std::string_view name) const;
  Value get(ElementId e, const Value& property) const;
  void set(ElementId e, const Value& property, const Value& v);
  int hashname(std::string_view property) const;
  ElementId grab_element(ElementId parent, int position, int which) const;

  // --- states and tweens ---
  void perform(ElementId e, int state_slot, bool recursive);
  void show(ElementId e) { perform(e, slot::on_open, true); }
  void close(ElementId e) { perform(e, slot::on_close, true); }
  ElementId tween(ElementId e);
  const EaseTable& ease() const { return ease_; }

  // --- documents ---
  Value parse_value(std::string_view text, const ConstantMap* constants) const;
  ConstantMap parse_valuelist(std::string_view text, const ConstantMap* constants) const;
  void set_constant(const Value& name, Value v);
  const ConstantMap& constants() const { return constants_; }
  const StyleTable* style_data(ElementId root) const;
  const ConstantMap* constant_data(ElementId root) const;
  void parse_styles(std::string_view text, StyleTable& table, const ConstantMap* constants) const;
  const StyleMap& find_style(const StyleTable& table, std::string_view name) const;
  ElementId parse_layout(std::string_view markup, const StyleTable* styles,
                         const ConstantMap* constants, ElementId target);
  ElementId load(std::string_view document);
  void replace_children(ElementId root, ElementId container, std::string_view markup);
  FontId window_font(WindowFont f) const { return fonts_[static_cast<int>(f)]; }
  void set_window_fonts(FontId title, FontId text, FontId small);
  bool fonts_may_load() const { return fonts_may_load_; }

  // --- layout ---
  void position(ElementId root, Rect area);
  int build_cache(ElementId e) { return caches_.build(store_, e); }
  void invalidate_cache(ElementId e);
  void set_renderwh(ElementId e, double width_spec, double height_spec, double content_w,
                    double content_h);
  int element_position(ElementId e, Rect slot, double width, double height, int pass);
  std::size_t cache_count() const { return caches_.size(); }

  // --- per frame ---
  // The input of the frame about to be stepped; call once per frame before the ticks.
  void begin_frame(const FrameInput& input);
  void tick(ElementId root, Rect area);
  bool step(ElementId root, Vec2 mouse);
  double tween_factor() const { return tween_factor_; }

  // --- layout events ---
  void register_event(ElementId e, std::string_view name);
  void register_handler(EventFilter filter) { filter_ = std::move(filter); }
  bool event_empty() const { return events_.empty(); }
  ElementId event_element() const { return events_.front().first; }
  const std::string& event_name() const { return events_.front().second; }
  void event_dequeue() { events_.pop_front(); }
  std::size_t event_count() const { return events_.size(); }

  // --- text boxes ---
  void focus(ElementId e);
  void textbox_select_all(ElementId e);
  ElementId focused() const { return focus_; }
  void set_focused(ElementId e);
  // Told of every box that `focus` focuses; the service opens its keyboard from here.
  void set_focus_listener(std::function<void(ElementId)> f) { on_focus_ = std::move(f); }
  void set_keyboard_open(bool open) { keyboard_open_ = open; }
  void simulate_backspace() { simulate_back_ = true; }
  bool backspace_pending() const { return simulate_back_; }
  double zoom_focus_pos() const { return zoom_focus_pos_; }
  void set_zoom_focus_pos(double v) { zoom_focus_pos_ = v; }

  // --- drawing ---
  void draw(ElementId root, double opacity, bool clip);
  // Whether the window draws a background at that point of the room, as `draw` with clipping
  // would: a veil, a box, a button.
  bool covers(ElementId root, Vec2 point);

 private:
  struct WindowTables {
    StyleTable styles;
    ConstantMap constants;
  };
  struct TweenRecords {
    ElementId from, to;
  };

  // layout
  void measure(ElementId r);
  void measure_text(ElementId r);
  void place_children(ElementId parent, int pass);
  int place_record(ElementId e, Rect slot, double width, double height, int pass, Vec2 room);
  FontId font_for(ElementId r) const;
  // tweens
  bool tween_step(ElementId e, bool need);
  void end_tween(ElementId e, ElementId from, ElementId to);
  void release_tween_copies(ElementId e);
  // step
  // A step of the tree under `root`; an element wholly outside `visible` is culled with its
  // subtree. A nested step (of a scroll box's child) keeps a text's request to be measured.
  bool step_tree(ElementId root, Vec2 mouse, Rect visible, bool nested);
  bool scrollbox_step(ElementId e, Vec2 mouse, double alpha, bool inside, bool pressed, bool held);
  bool render_scrollbox(ElementId e, SurfaceId surface, double alpha, bool at_rest, Vec2 mouse);
  SurfaceId owned_surface(ElementId e);
  void release_surface(ElementId e);
  void edit_textbox(ElementId e, Vec2 mouse, bool inside);
  int caret_under_mouse(ElementId e, const std::string& shown, double mx);
  bool held_repeat(ElementId e, int held_slot, int count_slot, bool first_frame);
  // drawing
  // Calls visit(element, type, rounded box) for each element that `draw` draws, in its order,
  // until it returns false.
  template <class Visit>
  void walk_drawn(ElementId root, bool clip, Visit visit);
  void draw_decoration(ElementId e, double a, Rect box);
  void draw_content(ElementId e, int type, double a, Rect box);
  void draw_textbox(ElementId e, double a, Rect box);
  void draw_scrollbox(ElementId e, double a, Rect box);
  void draw_label(ElementId e, double a, Rect box);
  // fonts
  void make_default_fonts();
  void forget(ElementId e);
  Vec2 room() const { return host_.room_size(); }

  EngineHost host_;
  ElementStore store_;
  CacheTable caches_;
  EaseTable ease_;
  ConstantMap constants_;
  std::unordered_map<int, WindowTables> windows_;
  std::array<FontId, 3> fonts_{};
  bool fonts_may_load_ = true;
  double tween_factor_ = 1;
  std::deque<std::pair<ElementId, std::string>> events_;
  EventFilter filter_;
  FrameInput input_;
  ElementId focus_;
  std::uint64_t frame_ = 0;
  std::uint64_t focus_frame_ = ~std::uint64_t{0};  // the frame in which focus_ gained the focus
  bool tab_pressed_ = false;
  bool simulate_back_ = false;
  bool keyboard_open_ = false;
  double zoom_focus_pos_ = 0;
  std::function<void(ElementId)> on_focus_;
  std::unordered_map<int, ElementId> surfaces_;  // surface id to the scroll box that made it
  std::vector<ElementId> work_;                  // the measuring pass's records, reused
  Vec2 layout_room_;                             // the room's size during one layout
};

}  // namespace cf::layout
