#include "ui/layout/element_store.h"

namespace cf::layout {

ElementId ElementStore::create(double type) {
  ElementId id;
  if (!free_ids_.empty()) {
    id = free_ids_.back();
    free_ids_.pop_back();
  } else {
    id = ElementId{counter_++};
    rows_.emplace_back();
  }
  Record& r = rows_[id.value];
  r.alive = true;
  r.state_copy = type == type::state_copy;
  const auto& table = slot_table();
  for (int s = 0; s < kSlotCount; ++s) {
    if (table[s].text)
      r.slots[s] = Value(std::string());
    else
      r.slots[s] = Value(table[s].number);
  }
  const bool row_or_column =
      type == type::multielement || type == type::container || type == type::canvas;
  r.slots[slot::width] = row_or_column ? kSizeMax : kSizeMin;
  r.slots[slot::height] = row_or_column ? kSizeMax : kSizeMin;
  r.slots[slot::element_type] = type;
  if (type == type::state_copy) {
    r.slots[slot::children] = -1.0;
  } else {
    int h;
    if (!free_lists_.empty()) {
      h = free_lists_.back();
      free_lists_.pop_back();
    } else {
      h = static_cast<int>(lists_.size());
      lists_.emplace_back();
    }
    lists_[h] = OwnedList{id, {}, true};
    r.slots[slot::children] = static_cast<double>(h);
  }
  return id;
}

void ElementStore::free_id(ElementId e) {
  if (!alive(e)) return;  // a second free of one id would hand it out twice
  rows_[e.value].alive = false;
  free_ids_.push_back(e);
}

void ElementStore::copy(ElementId to, ElementId from) {
  const auto& table = slot_table();
  auto& dst = rows_[to.value].slots;
  const auto& src = rows_[from.value].slots;
  for (int s = 1; s < kSlotCount; ++s)
    if (table[s].copied) dst[s] = src[s];
}

const ElementStore::OwnedList* ElementStore::list_of(ElementId e) const {
  int h = handle_of(num(e, slot::children), lists_.size());
  if (h < 0 || !lists_[h].alive) return nullptr;
  return &lists_[h];
}

ChildList* ElementStore::children(ElementId e) {
  const OwnedList* l = list_of(e);
  return l ? &const_cast<OwnedList*>(l)->ids : nullptr;
}

const ChildList* ElementStore::children(ElementId e) const {
  const OwnedList* l = list_of(e);
  return l ? &l->ids : nullptr;
}

bool ElementStore::owns_list(ElementId e) const {
  const OwnedList* l = list_of(e);
  return l && l->owner == e;
}

void ElementStore::free_list(ElementId e) {
  if (!owns_list(e)) return;
  int h = handle_of(num(e, slot::children), lists_.size());
  lists_[h].alive = false;
  lists_[h].ids = {};
  free_lists_.push_back(h);
}

double ElementStore::add_map(ElementId owner, StyleMap m) {
  int h;
  if (!free_maps_.empty()) {
    h = free_maps_.back();
    free_maps_.pop_back();
  } else {
    h = static_cast<int>(maps_.size());
    maps_.emplace_back();
  }
  maps_[h] = OwnedMap{owner, std::move(m), true};
  return static_cast<double>(h);
}

const ElementStore::OwnedMap* ElementStore::map_of(ElementId e, int s) const {
  int h = handle_of(num(e, s), maps_.size());
  if (h < 0 || !maps_[h].alive) return nullptr;
  return &maps_[h];
}

const StyleMap* ElementStore::map(ElementId e, int s) const {
  const OwnedMap* m = map_of(e, s);
  return m ? &m->map : nullptr;
}

StyleMap* ElementStore::map_for_edit(ElementId e, int s) {
  const OwnedMap* m = map_of(e, s);
  return m && m->owner == e ? &const_cast<OwnedMap*>(m)->map : nullptr;
}

void ElementStore::free_map(ElementId owner, int s) {
  const OwnedMap* m = map_of(owner, s);
  if (!m || m->owner != owner) return;  // only the element's own copy is freed
  int h = handle_of(num(owner, s), maps_.size());
  maps_[h].alive = false;
  maps_[h].map = {};
  free_maps_.push_back(h);
}

}  // namespace cf::layout
