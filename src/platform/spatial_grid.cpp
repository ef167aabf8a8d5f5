#include "platform/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace cf::detail {

SpatialGrid::Cells SpatialGrid::cells_of(const Rect& box) {
  auto cell = [](double v) {
    return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9) / kCellSize));
  };
  return {cell(box.x1), cell(box.y1), cell(box.x2), cell(box.y2)};
}

namespace {
void erase_one(std::vector<Instance*>& v, Instance* inst) {
  auto pos = std::find(v.begin(), v.end(), inst);
  if (pos == v.end()) return;
  *pos = v.back();
  v.pop_back();
}
}  // namespace

void SpatialGrid::insert(Instance* inst, const Cells& c) {
  if (c.area() > kMaxCells) {
    big_.push_back(inst);
    return;
  }
  for (int cy = c.y1; cy <= c.y2; ++cy)
    for (int cx = c.x1; cx <= c.x2; ++cx)
      cells_[key(cx, cy)].push_back(inst);
}

void SpatialGrid::remove(Instance* inst, const Cells& c) {
  if (c.area() > kMaxCells) {
    erase_one(big_, inst);
    return;
  }
  for (int cy = c.y1; cy <= c.y2; ++cy) {
    for (int cx = c.x1; cx <= c.x2; ++cx) {
      auto it = cells_.find(key(cx, cy));
      if (it == cells_.end()) continue;
      erase_one(it->second, inst);
      if (it->second.empty()) cells_.erase(it);
    }
  }
}

}  // namespace cf::detail
