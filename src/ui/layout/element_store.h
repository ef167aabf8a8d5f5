#pragma once
// The records of every element of every window, with their children lists and their private state
// maps. Slots are read and written by index; every handle that a slot holds is checked before it
// is followed, so a bad value set from a document can name nothing that is not alive.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "ui/layout/element_id.h"
#include "ui/layout/slots.h"
#include "ui/layout/style_map.h"

namespace cf::layout {

using ChildList = std::vector<ElementId>;

class ElementStore final {
 public:
  // A fresh record with every default of the slot table; the type -1 gets no list of its own.
  ElementId create(double type);
  // Puts the id back for reuse (last freed, first reused); the record's list and maps stay.
  void free_id(ElementId e);
  // Made with the type -1: a tween's start or end copy, which shares its element's list.
  bool state_copy(ElementId e) const { return alive(e) && rows_[e.value].state_copy; }
  bool alive(ElementId e) const {
    return e.value >= 0 && e.value < static_cast<int>(rows_.size()) && rows_[e.value].alive;
  }

  Value get(ElementId e, int s) const;
  // The number in a slot; 0 when it holds a text.
  double num(ElementId e, int s) const { return rows_[e.value].nums[s]; }
  bool flag(ElementId e, int s) const { return num(e, s) > 0.5; }
  // The text in a slot; empty when it holds a number.
  const std::string& text(ElementId e, int s) const;
  void set(ElementId e, int s, double v);
  void set(ElementId e, int s, const Value& v);
  // An element id held in a slot, when it names a live record.
  ElementId link(ElementId e, int s) const {
    ElementId id = element_of(num(e, s));
    return alive(id) ? id : ElementId{};
  }

  // The copy rule: slots 1..109 but the hover flag, the spinner angle and the text-box slots.
  void copy(ElementId to, ElementId from);

  // Children lists, by the handle that `children` holds.
  ChildList* children(ElementId e);
  const ChildList* children(ElementId e) const;
  // The element that made the list (state copies only share it).
  bool owns_list(ElementId e) const;
  void free_list(ElementId e);

  // State maps owned by one element, by the handle that a state slot holds.
  double add_map(ElementId owner, StyleMap m);
  const StyleMap* map(ElementId e, int s) const;
  void free_map(ElementId owner, int s);
  StyleMap* map_for_edit(ElementId e, int s);

  int next_counter() const { return counter_; }
  std::size_t capacity() const { return rows_.size(); }
  std::size_t live_lists() const { return lists_.size() - free_lists_.size(); }
  std::size_t live_maps() const { return maps_.size() - free_maps_.size(); }

 private:
  // Numbers sit in one flat array, so that the per-frame walks read few cache lines; the few
  // slots that hold a text keep it beside them.
  struct Record {
    std::array<double, kSlotCount> nums{};
    std::bitset<kSlotCount> is_text;
    std::vector<std::pair<int, std::string>> texts;
    bool alive = false;
    bool state_copy = false;
  };
  template <class Pool>
  static int take(Pool& pool, std::vector<int>& free);
  struct OwnedList {
    ElementId owner;
    ChildList ids;
    bool alive = false;
  };
  struct OwnedMap {
    ElementId owner;
    StyleMap map;
    bool alive = false;
  };
  const OwnedList* list_of(ElementId e) const;
  const OwnedMap* map_of(ElementId e, int s) const;

  std::vector<Record> rows_;
  std::vector<ElementId> free_ids_;
  int counter_ = 0;
  std::vector<OwnedList> lists_;
  std::vector<int> free_lists_;
  std::vector<OwnedMap> maps_;
  std::vector<int> free_maps_;
};

// A handle number that a slot holds, as an index into a pool, or -1.
inline int handle_of(double n, std::size_t size) {
  if (!(n >= 0 && n < static_cast<double>(size)) || n != static_cast<double>(static_cast<long>(n)))
    return -1;
  return static_cast<int>(n);
}

}  // namespace cf::layout
