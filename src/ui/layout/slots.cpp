/*
 * Holds the one table that describes every slot of an element record, and turns property names
 * into slot indices. A row's position is its index: alpha is row 31 because slot::alpha is 31, and
 * nothing but the order ties the two together, so a row inserted in the middle would shift all
 * later rows away from their constants. Code that already has an index reads its row through
 * slot_table. Text goes through slot_index first, as in parse_styles, which stores its values
 * under the index from then on.
 */
#include "ui/layout/slots.h"

#include <string>
#include <unordered_map>

namespace cf::layout {
namespace {

// name, default, default is text, copied, tween group, a geometry key
constexpr std::array<SlotDef, kSlotCount> kSlots = {{
    {"children", 0, false, false, Mix::None, false},                  // 0
    {"x1", 0, false, true, Mix::Geometry, false},                     // 1
    {"y1", 0, false, true, Mix::Geometry, false},                     // 2
    {"x2", 0, false, true, Mix::Geometry, false},                     // 3
    {"y2", 0, false, true, Mix::Geometry, false},                     // 4
    {"margin-left", 0, false, true, Mix::None, true},                 // 5
    {"margin-right", 0, false, true, Mix::None, true},                // 6
    {"margin-top", 0, false, true, Mix::None, true},                  // 7
    {"margin-bottom", 0, false, true, Mix::None, true},               // 8
    {"x-offset", 0, false, true, Mix::None, true},                    // 9
    {"y-offset", 0, false, true, Mix::None, true},                    // 10
    {"content-w", 0, false, true, Mix::Geometry, false},              // 11
    {"content-h", 0, false, true, Mix::Geometry, false},              // 12
    {"width", 0, false, true, Mix::None, true},                       // 13
    {"height", 0, false, true, Mix::None, true},                      // 14
    {"name", 0, true, true, Mix::None, false},                        // 15
    {"UNUSED11", 0, false, true, Mix::None, false},                   // 16
    {"UNUSED12", 0, false, true, Mix::None, false},                   // 17
    {"vertical-float", 0, false, true, Mix::None, true},              // 18
    {"horizontal-float", 0, false, true, Mix::None, true},            // 19
    {"background-1", 16777215, false, true, Mix::Colour, false},      // 20
    {"background-2", 16777215, false, true, Mix::Colour, false},      // 21
    {"background-3", 16777215, false, true, Mix::Colour, false},      // 22
    {"background-4", 16777215, false, true, Mix::Colour, false},      // 23
    {"background-alpha", -1, false, true, Mix::Look, false},          // 24
    {"border-size", 0, false, true, Mix::Look, true},                 // 25
    {"border-color", 0, false, true, Mix::None, false},               // 26
    {"drop-shadow", 0, false, true, Mix::Look, false},                // 27
    {"drop-shadow-intensity", 0.03, false, true, Mix::Look, false},   // 28
    {"drop-shadow-color", 0, false, true, Mix::None, false},          // 29
    {"drop-shadow-spread", 9, false, true, Mix::Look, false},         // 30
    {"alpha", 1, false, true, Mix::Look, false},                      // 31
    {"overlapping", 0, false, true, Mix::None, true},                 // 32
    {"color", 0, false, true, Mix::Colour, false},                    // 33
    {"element-type", 0, false, true, Mix::None, false},               // 34
    {"tween-affects-position", 0, false, true, Mix::None, false},     // 35
    {"tween", 0, false, true, Mix::None, false},                      // 36
    {"tween_from", -1, false, true, Mix::None, false},                // 37
    {"tween_to", -1, false, true, Mix::None, false},                  // 38
    {"tween_proc", 0, false, true, Mix::None, false},                 // 39
    {"content-min-w", 0, false, true, Mix::Geometry, false},          // 40
    {"content-min-h", 0, false, true, Mix::Geometry, false},          // 41
    {"tween-speed", 0.5, false, true, Mix::None, false},              // 42
    {"on-hover", -1, false, true, Mix::None, false},                  // 43
    {"on-unhover", -1, false, true, Mix::None, false},                // 44
    {"on-open", -1, false, true, Mix::None, false},                   // 45
    {"on-close", -1, false, true, Mix::None, false},                  // 46
    {"on-special", -1, false, true, Mix::None, false},                // 47
    {"on-unspecial", -1, false, true, Mix::None, false},              // 48
    {"on-extrawindow", -1, false, true, Mix::None, false},            // 49
    {"on-unextrawindow", -1, false, true, Mix::None, false},          // 50
    {"on-error", -1, false, true, Mix::None, false},                  // 51
    {"last-perform", -1, false, true, Mix::None, false},              // 52
    {"tag-name", 0, true, true, Mix::None, false},                    // 53
    {"UNUSED3", 0, false, true, Mix::None, false},                    // 54
    {"preferred-width", 100, false, true, Mix::None, true},           // 55
    {"preferred-height", 100, false, true, Mix::None, true},          // 56
    {"min-width", 10, false, true, Mix::None, true},                  // 57
    {"min-height", 10, false, true, Mix::None, true},                 // 58
    {"mouse-hover", 0, false, false, Mix::None, false},               // 59
    {"animation", 0, false, false, Mix::None, false},                 // 60
    {"text-wrapping", 0, false, true, Mix::None, false},              // 61
    {"text", 0, true, true, Mix::None, false},                        // 62
    {"font", -1, false, true, Mix::None, false},                      // 63
    {"padding-left", 0, false, true, Mix::None, true},                // 64
    {"padding-right", 0, false, true, Mix::None, true},               // 65
    {"padding-top", 0, false, true, Mix::None, true},                 // 66
    {"padding-bottom", 0, false, true, Mix::None, true},              // 67
    {"UNUSED6", 0, false, true, Mix::None, false},                    // 68
    {"on-unerror", -1, false, true, Mix::None, false},                // 69
    {"arrow-size", 10, false, true, Mix::Arrow, false},               // 70
    {"arrow-length", 10, false, true, Mix::Arrow, false},             // 71
    {"center", 0, false, true, Mix::None, true},                      // 72
    {"disable-events", 0, false, true, Mix::None, false},             // 73
    {"select1", 1, false, false, Mix::None, false},                   // 74
    {"select2", 1, false, false, Mix::None, false},                   // 75
    {"select-color", 16711680, false, false, Mix::None, false},       // 76
    {"allow-spaces", 0, false, false, Mix::None, false},              // 77
    {"password", 0, false, false, Mix::None, false},                  // 78
    {"length-limit", 64, false, false, Mix::None, false},             // 79
    {"rp-left", 0, false, false, Mix::None, false},                   // 80
    {"rp-right", 0, false, false, Mix::None, false},                  // 81
    {"rp-backspace", 0, false, false, Mix::None, false},              // 82
    {"rp-delete", 0, false, false, Mix::None, false},                 // 83
    {"rp-speed", 20, false, false, Mix::None, false},                 // 84
    {"rp-speed2", 3, false, false, Mix::None, false},                 // 85
    {"rp-left-count", 0, false, false, Mix::None, false},             // 86
    {"rp-right-count", 0, false, false, Mix::None, false},            // 87
    {"rp-backspace-count", 0, false, false, Mix::None, false},        // 88
    {"rp-delete-count", 0, false, false, Mix::None, false},           // 89
    {"tip-text", 0, true, false, Mix::None, false},                   // 90
    {"tip-color", 12632256, false, false, Mix::None, false},          // 91
    {"next-tab", -1, false, false, Mix::None, false},                 // 92
    {"next-enter", -1, false, false, Mix::None, false},               // 93
    {"surface", -1, false, true, Mix::None, false},                   // 94
    {"scroll", 0, false, true, Mix::None, false},                     // 95
    {"momentum", 0, false, true, Mix::None, false},                   // 96
    {"drag-scroll", 0, false, true, Mix::None, false},                // 97
    {"drag-canvas", 0, false, true, Mix::None, false},                // 98
    {"drag-y", 0, false, true, Mix::None, false},                     // 99
    {"content-changed", 1, false, true, Mix::None, false},            // 100
    {"scrollbar-height", 1, false, true, Mix::None, false},           // 101
    {"tween-type", 1, false, true, Mix::None, false},                 // 102
    {"render-min-width", 0, false, true, Mix::Geometry, false},       // 103
    {"render-max-width", 65536, false, true, Mix::Geometry, false},   // 104
    {"render-min-height", 0, false, true, Mix::Geometry, false},      // 105
    {"render-max-height", 65535, false, true, Mix::Geometry, false},  // 106
    {"child-cache", -1, false, true, Mix::None, false},               // 107
    {"background-sprite", -1, false, true, Mix::None, false},         // 108
    {"background-sprite-fill", 0, false, true, Mix::None, false},     // 109
}};

}  // namespace

// Returns a reference to the constant table itself, so callers may keep it for the whole run and
// read it without a copy. Valid indices run from 0 to kSlotCount - 1, and operator[] does not
// check them. A row too many does not compile, but a row too few does: the last entry would then
// have an empty name and the default fields of SlotDef. Rows 16, 17, 54 and 68 have no constant in
// namespace slot, yet they keep the rows after them at their numbers.
const std::array<SlotDef, kSlotCount>& slot_table() {
  return kSlots;
}

// Looks the name up in a hash index over the table, so "margin-left" gives 5. The spelling of the
// table counts, not that of the constants: margin_left is written with a hyphen there, but
// tween_from, tween_to and tween_proc have underscores, so "tween-to" gives nothing. The
// shorthands background, margin and padding are not rows either, which is why parse_styles must
// deal with them before it calls this.
std::optional<int> slot_index(std::string_view name) {
  // Built on the first call and kept for the rest of the run; the language makes this
  // initialisation happen once even if several threads arrive together. The keys are views, not
  // copies, which works because they point into the string literals of kSlots, and those live as
  // long as the program. A table with names made at run time would need keys that own their text.
  static const std::unordered_map<std::string_view, int> index = [] {
    std::unordered_map<std::string_view, int> m;
    // emplace keeps an entry that is already there, so if two rows had the same name, the lower
    // index would win and the later row could not be reached by name. The names are all different,
    // and a new row must keep it so.
    for (int i = 0; i < kSlotCount; ++i)
      m.emplace(kSlots[i].name, i);
    return m;
  }();
  // The search reads the caller's view directly, so no string is allocated, and the view has to
  // stay valid only during the call.
  auto it = index.find(name);
  // An unknown name is not an error at this level; parse_styles, for one, turns the empty result
  // into a fatal message with the name.
  if (it == index.end()) return std::nullopt;
  // 0 is a real result, the index of children, so callers must test the optional and not the
  // number. parse_styles refuses that slot in a check of its own.
  return it->second;
}

}  // namespace cf::layout
