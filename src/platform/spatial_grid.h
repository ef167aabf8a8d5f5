#pragma once
// The contact grid: each placed instance sits in the cells its cover box reaches. An instance
// that did not move keeps its cells, so idle terrain costs nothing per step.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/geometry.h"

namespace cf {
class Instance;
}

namespace cf::detail {

struct InstanceBook;

class SpatialGrid {
 public:
  static constexpr double kCellSize = 64;
  struct Cells {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    friend bool operator==(const Cells&, const Cells&) = default;
    long long area() const { return static_cast<long long>(x2 - x1 + 1) * (y2 - y1 + 1); }
  };
  static Cells cells_of(const Rect& box);

  // Boxes wider than this many cells sit in one list that every visit sees.
  static constexpr long long kMaxCells = 4096;

  void insert(Instance* inst, const Cells& c);
  void remove(Instance* inst, const Cells& c);
  // Calls f(Instance*) for each instance held in the cells of `box`; an instance held in several
  // cells may come more than once.
  template <class F>
  void visit(const Rect& box, F&& f) const {
    for (Instance* inst : big_)
      f(inst);
    Cells c = cells_of(box);
    for (int cy = c.y1; cy <= c.y2; ++cy) {
      for (int cx = c.x1; cx <= c.x2; ++cx) {
        auto it = cells_.find(key(cx, cy));
        if (it == cells_.end()) continue;
        for (Instance* inst : it->second)
          f(inst);
      }
    }
  }
  void clear() {
    cells_.clear();
    big_.clear();
  }

 private:
  static std::uint64_t key(int cx, int cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
  }
  std::unordered_map<std::uint64_t, std::vector<Instance*>> cells_;
  std::vector<Instance*> big_;
};

}  // namespace cf::detail
