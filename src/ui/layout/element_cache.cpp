#include "ui/layout/element_cache.h"

#include "ui/layout/errors.h"

namespace cf::layout {
namespace {
// Lists may share children, so one tree can be wider than the store; this bounds a walk.
constexpr std::size_t kMaxEntries = 1 << 20;
}  // namespace

int CacheTable::build(ElementStore& store, ElementId root) {
  const int id = counter_++;
  store.set(root, slot::child_cache, static_cast<double>(id));
  auto cache = std::make_shared<ElementCache>();
  on_path_.assign(store.capacity(), 0);

  struct Frame {
    ElementId element;
    int index;
    std::size_t next_child;
  };
  std::vector<Frame> stack;
  auto enter = [&](ElementId e) {
    if (cache->ids.size() >= kMaxEntries) fatal("Element tree too large");
    stack.push_back({e, static_cast<int>(cache->ids.size()), 0});
    cache->ids.push_back(e);
    cache->skip.push_back(0);
    on_path_[e.value] = 1;
  };
  enter(root);
  while (!stack.empty()) {
    Frame& f = stack.back();
    const ChildList* kids = store.children(f.element);
    if (kids && f.next_child < kids->size()) {
      ElementId c = (*kids)[f.next_child++];
      if (store.alive(c) && !on_path_[c.value]) enter(c);
      continue;
    }
    cache->skip[f.index] = static_cast<int>(cache->ids.size());
    on_path_[f.element.value] = 0;
    stack.pop_back();
  }
  caches_[id] = std::move(cache);
  return id;
}

std::shared_ptr<const ElementCache> CacheTable::of(ElementStore& store, ElementId root) {
  double n = store.num(root, slot::child_cache);
  if (n >= 0 && n < 2147483647.0) {
    auto it = caches_.find(static_cast<int>(n));
    if (it != caches_.end() && static_cast<double>(it->first) == n) return it->second;
  }
  int id = build(store, root);
  return caches_[id];
}

void CacheTable::invalidate(ElementStore& store, ElementId e) {
  double n = store.num(e, slot::child_cache);
  if (n >= 0 && n < 2147483647.0) {
    auto it = caches_.find(static_cast<int>(n));
    if (it != caches_.end() && static_cast<double>(it->first) == n) caches_.erase(it);
  }
  store.set(e, slot::child_cache, -1.0);
}

}  // namespace cf::layout
