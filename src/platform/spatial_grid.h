#pragma once
// The contact grid: each placed instance sits in the cells its cover box reaches. An instance
// that did not move keeps its cells, so idle terrain costs nothing per step. Cells over the room
// are a flat array; the few outside it spill into a map.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/geometry.h"

namespace cf {
class Instance;
}

namespace cf::detail {

class SpatialGrid {
 public:
  static constexpr double kCellSize = 64;
  // Boxes wider than this many cells sit in one list that every visit sees.
  static constexpr long long kMaxCells = 4096;
  struct Cells {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    friend bool operator==(const Cells&, const Cells&) = default;
    long long area() const { return static_cast<long long>(x2 - x1 + 1) * (y2 - y1 + 1); }
  };
  static Cells cells_of(const Rect& box);

  // Lays the flat cells over a room of this size; the grid must be empty.
  void set_area(double width, double height);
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
        if (const std::vector<Instance*>* cell = find(cx, cy))
          for (Instance* inst : *cell)
            f(inst);
      }
    }
  }
  void clear();

 private:
  static std::uint64_t key(int cx, int cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
  }
  bool flat(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < cols_ && cy < rows_; }
  const std::vector<Instance*>* find(int cx, int cy) const;
  std::vector<Instance*>& at(int cx, int cy);
  void erase(int cx, int cy, Instance* inst);

  int cols_ = 0, rows_ = 0;
  std::vector<std::vector<Instance*>> flat_;
  std::unordered_map<std::uint64_t, std::vector<Instance*>> spill_;
  std::vector<Instance*> big_;
};

}  // namespace cf::detail
