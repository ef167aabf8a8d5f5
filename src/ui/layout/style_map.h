#pragma once
// A style map: slot index to value, in the order the entries were first written.
#include <utility>
#include <vector>

#include "platform/base/value.h"

namespace cf::layout {

class StyleMap final {
 public:
  using Entry = std::pair<int, Value>;
  const Value* find(int slot) const {
    for (const auto& e : entries_)
      if (e.first == slot) return &e.second;
    return nullptr;
  }
  bool has(int slot) const { return find(slot) != nullptr; }
  void set(int slot, const Value& v) {
    for (auto& e : entries_)
      if (e.first == slot) {
        e.second = v;
        return;
      }
    entries_.emplace_back(slot, v);
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace cf::layout
