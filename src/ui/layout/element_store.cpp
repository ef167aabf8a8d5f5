#include "ui/layout/element_store.h"

namespace cf::layout {

template <class Pool>
int ElementStore::take(Pool& pool, std::vector<int>& free) {
  if (!free.empty()) {
    int h = free.back();
    free.pop_back();
    return h;
  }
  pool.emplace_back();
  return static_cast<int>(pool.size()) - 1;
}

Value ElementStore::get(ElementId e, int s) const {
  const Record& r = rows_[e.value];
  if (r.is_text[s]) return Value(text(e, s));
  return Value(r.nums[s]);
}

const std::string& ElementStore::text(ElementId e, int s) const {
  static const std::string empty;
  const Record& r = rows_[e.value];
  if (r.is_text[s])
    for (const auto& [k, t] : r.texts)
      if (k == s) return t;
  return empty;
}

void ElementStore::set(ElementId e, int s, double v) {
  Record& r = rows_[e.value];
  r.nums[s] = v;
  if (r.is_text[s]) {
    r.is_text[s] = false;
    std::erase_if(r.texts, [s](const auto& t) { return t.first == s; });
  }
}

void ElementStore::set(ElementId e, int s, const Value& v) {
  if (v.is_number()) return set(e, s, v.number());
  Record& r = rows_[e.value];
  r.nums[s] = 0;
  if (r.is_text[s]) {
    for (auto& [k, t] : r.texts)
      if (k == s) t = v.text();
    return;
  }
  r.is_text[s] = true;
  r.texts.emplace_back(s, v.text());
}

namespace {
std::array<double, kSlotCount> default_numbers() {
  std::array<double, kSlotCount> n{};
  for (int s = 0; s < kSlotCount; ++s)
    n[s] = slot_table()[s].number;
  return n;
}
std::bitset<kSlotCount> default_texts() {
  std::bitset<kSlotCount> t;
  for (int s = 0; s < kSlotCount; ++s)
    t[s] = slot_table()[s].text;
  return t;
}
}  // namespace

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
  static const std::array<double, kSlotCount> numbers = default_numbers();
  static const std::bitset<kSlotCount> texts = default_texts();
  r.nums = numbers;
  r.is_text = texts;
  r.texts.clear();
  for (int s = 0; s < kSlotCount; ++s)
    if (r.is_text[s]) r.texts.emplace_back(s, std::string());
  const bool row_or_column =
      type == type::multielement || type == type::container || type == type::canvas;
  r.nums[slot::width] = row_or_column ? kSizeMax : kSizeMin;
  r.nums[slot::height] = row_or_column ? kSizeMax : kSizeMin;
  r.nums[slot::element_type] = type;
  if (type == type::state_copy) {
    r.nums[slot::children] = -1.0;
  } else {
    const int h = take(lists_, free_lists_);
    lists_[h] = OwnedList{id, {}, true};
    r.nums[slot::children] = static_cast<double>(h);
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
  Record& dst = rows_[to.value];
  const Record& src = rows_[from.value];
  for (int s = 1; s < kSlotCount; ++s) {
    if (!table[s].copied) continue;
    if (src.is_text[s] || dst.is_text[s])
      set(to, s, get(from, s));
    else
      dst.nums[s] = src.nums[s];
  }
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
  const int h = take(maps_, free_maps_);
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
