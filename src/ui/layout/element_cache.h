#pragma once
// The flattened subtree of one element: ids in pre-order, each with the index just past its
// subtree, so that walks jump over culled subtrees in one step. Ids are never handed out twice.
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/layout/element_store.h"

namespace cf::layout {

struct ElementCache {
  std::vector<ElementId> ids;
  std::vector<int> skip;  // index just past each entry's subtree
};

class CacheTable final {
 public:
  // Builds the cache of the element's subtree and records its id in `child-cache`. An element
  // that is already on the path (a list that holds an ancestor) is passed over.
  int build(ElementStore& store, ElementId root);
  // The cache the element records, building one when it has none (or names no live cache).
  std::shared_ptr<const ElementCache> of(ElementStore& store, ElementId root);
  // Frees the storage of the cache the element records, and sets `child-cache` to -1.
  void invalidate(ElementStore& store, ElementId e);
  std::size_t size() const { return caches_.size(); }

 private:
  std::unordered_map<int, std::shared_ptr<const ElementCache>> caches_;
  int counter_ = 0;
  std::vector<char> on_path_;
};

}  // namespace cf::layout
