/*
 * Keeps instance pointers in lists by cell, so that a visit looks only at the cells its box
 * reaches. A cell's list lives in the flat array or the spill map, and instances with too many
 * cells go to one shared list instead. The grid does not remember where an instance sits: remove
 * must get the same Cells that insert got, or stale pointers stay behind.
 */
#include "platform/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace cf::detail {
namespace {

// The last entry fills the gap, so removal shifts nothing but the order of a list is not kept. An
// absent instance is ignored.
void erase_one(std::vector<Instance*>& v, Instance* inst) {
  auto pos = std::find(v.begin(), v.end(), inst);
  if (pos == v.end()) return;
  *pos = v.back();
  v.pop_back();
}

// Rooms larger than this keep their far cells in the map.
constexpr long long kMaxFlatCells = 1 << 22;

}  // namespace

SpatialGrid::Cells SpatialGrid::cells_of(const Rect& box) {
  // A position that is not a number (a division by zero in game code) sits in cell 0.
  auto cell = [](double v) {
    if (std::isnan(v)) return 0;
    // The clamp keeps the cast within int, and floor sends -1 to cell -1 where a plain cast would
    // give cell 0.
    return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9) / kCellSize));
  };
  return {cell(box.x1), cell(box.y1), cell(box.x2), cell(box.y2)};
}

void SpatialGrid::set_area(double width, double height) {
  clear();
  cols_ = std::max(1, static_cast<int>(std::ceil(width / kCellSize)));
  rows_ = std::max(1, static_cast<int>(std::ceil(height / kCellSize)));
  // Too large a room loses rows, not columns: 4096 columns leave at most 1024 rows.
  if (static_cast<long long>(cols_) * rows_ > kMaxFlatCells)
    rows_ = static_cast<int>(kMaxFlatCells / cols_);
  flat_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), {});
}

void SpatialGrid::clear() {
  for (auto& cell : flat_)
    cell.clear();
  spill_.clear();
  big_.clear();
}

const std::vector<Instance*>* SpatialGrid::find(int cx, int cy) const {
  if (flat(cx, cy)) {
    const auto& cell = flat_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cols_) +
                             static_cast<std::size_t>(cx)];
    // An empty flat cell reads as null, just like a cell missing from the map.
    return cell.empty() ? nullptr : &cell;
  }
  if (spill_.empty()) return nullptr;
  auto it = spill_.find(key(cx, cy));
  return it == spill_.end() ? nullptr : &it->second;
}

std::vector<Instance*>& SpatialGrid::at(int cx, int cy) {
  if (flat(cx, cy))
    return flat_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cols_) +
                 static_cast<std::size_t>(cx)];
  // This creates the map entry when there is none, so lookups and removals go through spill_.find
  // instead.
  return spill_[key(cx, cy)];
}

void SpatialGrid::erase(int cx, int cy, Instance* inst) {
  if (flat(cx, cy)) {
    erase_one(at(cx, cy), inst);
    return;
  }
  auto it = spill_.find(key(cx, cy));
  if (it == spill_.end()) return;
  erase_one(it->second, inst);
  // Dropping emptied entries keeps the map small and lets find skip hashing once nothing lies
  // outside the flat cells.
  if (it->second.empty()) spill_.erase(it);
}

void SpatialGrid::insert(Instance* inst, const Cells& c) {
  // The test must match the one in remove. An area of exactly 4096 cells, such as 64 by 64, still
  // goes into the cells.
  if (c.area() > kMaxCells) {
    big_.push_back(inst);
    return;
  }
  for (int cy = c.y1; cy <= c.y2; ++cy)
    for (int cx = c.x1; cx <= c.x2; ++cx)
      at(cx, cy).push_back(inst);
}

void SpatialGrid::remove(Instance* inst, const Cells& c) {
  if (c.area() > kMaxCells) {
    erase_one(big_, inst);
    return;
  }
  for (int cy = c.y1; cy <= c.y2; ++cy)
    for (int cx = c.x1; cx <= c.x2; ++cx)
      erase(cx, cy, inst);
}

}  // namespace cf::detail
