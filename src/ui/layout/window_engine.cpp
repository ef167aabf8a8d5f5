/*
 * Builds and takes apart the element trees and gives access to their elements by name, by property
 * and by child position. Elements are ids into one store, and freed ids are reused, so destroying
 * a subtree must also clear the focus, queued events, box links, caches and window tables that
 * refer to it. Traversals keep their own stack and mark visited elements, so deep trees, shared
 * children and rings are handled. Reads and writes of a dead element or an unknown property are
 * fatal, while searches answer with an invalid id.
 */
#include "ui/layout/window_engine.h"

#include <algorithm>
#include <unordered_set>

#include "ui/layout/errors.h"
#include "ui/layout/global_constants.h"
#include "ui/layout/numbers.h"

namespace cf::layout {

WindowEngine::WindowEngine(EngineHost host) : host_(std::move(host)) {
  for (const auto& c : global_constants(host_.web_host))
    constants_.emplace(c.first, c.second);
}

// An invalid id or a parent without a child list gives false, but a valid id of a dead element is
// fatal.
bool WindowEngine::add(ElementId parent, ElementId child) {
  if (!parent.valid() || !child.valid()) return false;
  if (!store_.alive(parent) || !store_.alive(child)) fatal("Element does not exist");
  ChildList* kids = store_.children(parent);
  if (!kids) return false;
  kids->push_back(child);
  return true;
}

void WindowEngine::destroy(ElementId e, bool children_only) {
  if (!store_.alive(e)) return;
  // Post-order without recursion, so that no tree is too deep to free. Each element's subtree
  // goes first, then its start copy, its end copy and the element itself.
  struct Frame {
    ElementId element;
    std::size_t next_child;
  };
  std::vector<Frame> stack{{e, 0}};
  // Marks are not removed when an element leaves the stack, so a child reached twice, or through a
  // ring, is freed once.
  std::vector<char> on_path(store_.capacity(), 0);
  std::unordered_set<int> freed;
  on_path[e.value] = 1;
  while (!stack.empty()) {
    Frame& f = stack.back();
    // Only the owner of a list descends into it; tween() gives the state copies the same list
    // value as their element.
    const ChildList* kids = store_.owns_list(f.element) ? store_.children(f.element) : nullptr;
    if (kids && f.next_child < kids->size()) {
      // The index advances before the push, which may move the stack and leave f dangling.
      ElementId c = (*kids)[f.next_child++];
      if (store_.alive(c) && !on_path[c.value]) {
        on_path[c.value] = 1;
        stack.push_back({c, 0});
      }
      continue;
    }
    ElementId x = f.element;
    stack.pop_back();
    // The root comes off the stack last, so its descendants are gone by now. It keeps its id and
    // only its list is emptied.
    if (x == e && children_only) {
      if (ChildList* own = store_.owns_list(e) ? store_.children(e) : nullptr) own->clear();
      break;
    }
    store_.free_list(x);
    release_tween_copies(x);
    for (int s : kStateSlots)
      store_.free_map(x, s);
    forget(x);
    // The id goes last, because the calls above still look up what belongs to x.
    store_.free_id(x);
    freed.insert(x.value);
  }
  if (freed.empty()) return;
  // Nothing may go on naming a freed id: its number is handed out again.
  if (freed.contains(focus_.value)) focus_ = ElementId{};
  std::erase_if(events_, [&](const auto& ev) { return freed.contains(ev.first.value); });
  for (std::size_t i = 0; i < store_.capacity(); ++i) {
    ElementId x{static_cast<std::int32_t>(i)};
    if (!store_.alive(x)) continue;
    for (int s : {slot::next_tab, slot::next_enter}) {
      double n = store_.num(x, s);
      // The range is tested before the cast, which is undefined for a double that does not fit an
      // int; NaN fails the test too.
      if (n >= 0 && n < 2147483647.0 && freed.contains(static_cast<int>(n))) store_.set(x, s, -1.0);
    }
  }
}

// The links are checked because slots can be set by hand and might name an ordinary element. They
// are not reset here: destroy frees the element next, and tween() overwrites them.
void WindowEngine::release_tween_copies(ElementId e) {
  for (int s : {slot::tween_from, slot::tween_to}) {
    ElementId c = store_.link(e, s);
    if (store_.state_copy(c)) store_.free_id(c);
  }
}

void WindowEngine::forget(ElementId e) {
  caches_.invalidate(store_, e);
  release_surface(e);
  windows_.erase(e.value);
}

// Searches depth first, the root included. Children are pushed in reverse so that the first child
// is visited first, and the earliest match in document order wins.
ElementId WindowEngine::find(ElementId root, std::string_view name) const {
  if (!store_.alive(root)) return ElementId{};
  std::vector<ElementId> stack{root};
  std::vector<char> seen(store_.capacity(), 0);
  while (!stack.empty()) {
    ElementId e = stack.back();
    stack.pop_back();
    if (seen[e.value]) continue;
    seen[e.value] = 1;
    if (store_.text(e, slot::name) == name) return e;
    if (const ChildList* kids = store_.children(e))
      for (auto it = kids->rbegin(); it != kids->rend(); ++it)
        if (store_.alive(*it) && !seen[it->value]) stack.push_back(*it);
  }
  return ElementId{};
}

namespace {
int slot_named(const Value& property) {
  const std::string name = to_display(property);
  auto s = property.is_text() ? slot_index(name) : std::nullopt;
  if (!s) fatal("Trying to access element " + name);
  return *s;
}
}  // namespace

Value WindowEngine::get(ElementId e, const Value& property) const {
  int s = slot_named(property);
  if (!store_.alive(e)) fatal("Element does not exist: " + std::to_string(e.value));
  return store_.get(e, s);
}

void WindowEngine::set(ElementId e, const Value& property, const Value& v) {
  int s = slot_named(property);
  if (!store_.alive(e)) fatal("Element does not exist: " + std::to_string(e.value));
  store_.set(e, s, v);
}

// An unknown name gives 0 here, where get and set are fatal.
int WindowEngine::hashname(std::string_view property) const {
  return slot_index(property).value_or(0);
}

// While the child is tweening, which = 1 asks for its start copy and 2 for its end copy. Any other
// value, a child at rest or a missing copy gives the child itself.
ElementId WindowEngine::grab_element(ElementId parent, int position, int which) const {
  if (!store_.alive(parent)) return ElementId{};
  const ChildList* kids = store_.children(parent);
  if (!kids || position < 0 || position >= static_cast<int>(kids->size())) return ElementId{};
  ElementId c = (*kids)[position];
  if (!store_.alive(c) || !store_.flag(c, slot::tween)) return c;
  ElementId copy = which == 1   ? store_.link(c, slot::tween_from)
                   : which == 2 ? store_.link(c, slot::tween_to)
                                : c;
  return copy.valid() ? copy : c;
}

void WindowEngine::set_window_fonts(FontId title, FontId text, FontId small) {
  fonts_ = {title, text, small};
}

// Replaces an existing constant, unlike the emplace in the constructor. The @ matches the key
// parse_value looks up.
void WindowEngine::set_constant(const Value& name, Value v) {
  constants_["@" + to_display(name)] = std::move(v);
}

// The pointer leads into windows_ and is valid until forget() erases the entry, as happens when
// the root is destroyed.
const StyleTable* WindowEngine::style_data(ElementId root) const {
  auto it = windows_.find(root.value);
  return it == windows_.end() ? nullptr : &it->second.styles;
}

const ConstantMap* WindowEngine::constant_data(ElementId root) const {
  auto it = windows_.find(root.value);
  return it == windows_.end() ? nullptr : &it->second.constants;
}

void WindowEngine::invalidate_cache(ElementId e) {
  if (store_.alive(e)) caches_.invalidate(store_, e);
}

}  // namespace cf::layout
