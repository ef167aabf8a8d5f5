#pragma once
// The 110 slots of an element record: one table of name, default, copy rule and tween group.
// Per-frame code addresses slots by these indices; names are looked up only at the edges.
#include <array>
#include <optional>
#include <string_view>

namespace cf::layout {

inline constexpr int kSlotCount = 110;

// How a tween mixes a slot between its start and end copies.
enum class Mix : unsigned char { None, Arrow, Geometry, Look, Colour };

struct SlotDef {
  std::string_view name;
  double number = 0;   // the default, unless it is a text or depends on the element type
  bool text = false;   // the default is the empty text
  bool copied = true;  // taken over by the copy rule
  Mix mix = Mix::None;
  bool moves = false;  // a state that sets it changes geometry
};

namespace slot {
inline constexpr int children = 0, x1 = 1, y1 = 2, x2 = 3, y2 = 4, margin_left = 5,
                     margin_right = 6, margin_top = 7, margin_bottom = 8, x_offset = 9,
                     y_offset = 10, content_w = 11, content_h = 12, width = 13, height = 14,
                     name = 15, vertical_float = 18, horizontal_float = 19, background_1 = 20,
                     background_2 = 21, background_3 = 22, background_4 = 23, background_alpha = 24,
                     border_size = 25, border_color = 26, drop_shadow = 27,
                     drop_shadow_intensity = 28, drop_shadow_color = 29, drop_shadow_spread = 30,
                     alpha = 31, overlapping = 32, color = 33, element_type = 34,
                     tween_affects_position = 35, tween = 36, tween_from = 37, tween_to = 38,
                     tween_proc = 39, content_min_w = 40, content_min_h = 41, tween_speed = 42,
                     on_hover = 43, on_unhover = 44, on_open = 45, on_close = 46, on_special = 47,
                     on_unspecial = 48, on_extrawindow = 49, on_unextrawindow = 50, on_error = 51,
                     last_perform = 52, tag_name = 53, preferred_width = 55, preferred_height = 56,
                     min_width = 57, min_height = 58, mouse_hover = 59, animation = 60,
                     text_wrapping = 61, text = 62, font = 63, padding_left = 64,
                     padding_right = 65, padding_top = 66, padding_bottom = 67, on_unerror = 69,
                     arrow_size = 70, arrow_length = 71, center = 72, disable_events = 73,
                     select1 = 74, select2 = 75, select_color = 76, allow_spaces = 77,
                     password = 78, length_limit = 79, rp_left = 80, rp_right = 81,
                     rp_backspace = 82, rp_delete = 83, rp_speed = 84, rp_speed2 = 85,
                     rp_left_count = 86, rp_right_count = 87, rp_backspace_count = 88,
                     rp_delete_count = 89, tip_text = 90, tip_color = 91, next_tab = 92,
                     next_enter = 93, surface = 94, scroll = 95, momentum = 96, drag_scroll = 97,
                     drag_canvas = 98, drag_y = 99, content_changed = 100, scrollbar_height = 101,
                     tween_type = 102, render_min_width = 103, render_max_width = 104,
                     render_min_height = 105, render_max_height = 106, child_cache = 107,
                     background_sprite = 108, background_sprite_fill = 109;
}  // namespace slot

// The ten state slots, in the order in which an element frees them.
inline constexpr std::array<int, 10> kStateSlots = {
    slot::on_hover,   slot::on_unhover,   slot::on_open,        slot::on_close,
    slot::on_special, slot::on_unspecial, slot::on_extrawindow, slot::on_unextrawindow,
    slot::on_error,   slot::on_unerror};

const std::array<SlotDef, kSlotCount>& slot_table();
// The slot of a property name (exact and case-sensitive), or nothing.
std::optional<int> slot_index(std::string_view name);

// Element types.
namespace type {
inline constexpr int state_copy = -1, label = 1, textbox = 2, text = 4, spinner = 5, arrow = 8,
                     multielement = 10, container = 11, canvas = 12, scrollbox = 13;
}

// Size specs of `width` and `height`; any other number is a size in pixels.
inline constexpr double kSizeMin = -10, kSizeMax = -11, kSizePreferred = -12;

}  // namespace cf::layout
