#pragma once
// The instances of a running game: their slots and handles, the lists each phase of a frame runs
// over, the contact grid and the kind tables. Only instances that act, move or were handed to
// game code in a frame are looked at in it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets.h"
#include "platform/instance.h"
#include "platform/kinds.h"
#include "platform/shape.h"
#include "platform/spatial_grid.h"

namespace cf::detail {

class World {
 public:
  World(Engine& engine, const Assets& assets, const KindRegistry& kinds);
  ~World();

  // A new instance, placed and listed but with no event run; nullptr for an unknown kind.
  Instance* add(KindId kind, double x, double y, std::uint64_t frame);
  Instance* find(InstanceHandle h) const;
  // Takes a destroyed instance out of every query; it is freed by end_frame.
  void retire(Instance& inst);
  // Frees what was destroyed, and settles the per-frame lists.
  void end_frame();
  void clear_all();  // frees every instance (the game is over)
  // Fits the contact grid to a room of this size.
  void set_room_size(double width, double height);

  bool is_a(KindId kind, KindId ancestor) const;
  // True when `a`'s kind lists `b`'s kind (or an ancestor) among its contacts.
  bool lists(KindId a, KindId b) const;
  const KindInfo* kind_info(KindId k) const { return kinds_.find(k); }

  // Calls f(Instance&) for the live instances of a kind and its descendants, in creation order.
  template <class F>
  void each_of(KindId kind, F&& f) {
    for (Instance* inst : of_kind(kind))
      f(*inst);
  }
  std::vector<Instance*> of_kind(KindId kind);
  int count(KindId kind) const;
  std::vector<Instance*> every() const;  // all live instances in creation order

  // --- activity ---
  // Records that game code holds `inst` (it may move it), so that queries see where it is now:
  // until the outermost handler returns, or, for code outside any handler, until the frame ends.
  Instance* touch(Instance* inst);
  void begin_handler() { ++depth_; }
  void end_handler();
  // Brings grid places of instances that may have moved up to date.
  void flush();
  void place(Instance& inst);  // recomputes the instance's shape and cells when it changed
  // Places every active instance: game code may have moved one through a pointer it kept.
  void place_active();
  const std::vector<Instance*>& active() const { return active_; }
  const std::vector<Instance*>& drawers() const { return drawers_; }
  const std::vector<Instance*>& moved() const { return moved_; }

  // --- queries ---
  const ConvexShape& shape_of(Instance& inst);
  // The shape as last placed: what queries use while they walk the grid, which must not change
  // under them.
  static const ConvexShape& placed_shape(const Instance& inst) { return inst.book_.shape; }
  ConvexShape shape_at(Instance& inst, double x, double y);
  // Calls f(Instance&) for live instances of `kind` whose grid cover meets `box`, each once.
  template <class F>
  void near(const Rect& box, KindId kind, F&& f) {
    flush();
    ++stamp_;
    auto visit = [&](Instance* inst) {
      if (inst->book_.stamp == stamp_ || !inst->alive_) return;
      inst->book_.stamp = stamp_;
      if (kind.valid() && !is_a(inst->kind_, kind)) return;
      if (!boxes_touch(inst->book_.cover, box)) return;
      f(*inst);
    };
    if (SpatialGrid::cells_of(box).area() > SpatialGrid::kMaxCells) {
      for (Instance* inst : kind.valid() ? of_kind(kind) : every())
        visit(inst);
    } else {
      grid_.visit(box, visit);
    }
  }
  // The contact pairs of this frame's contact phase, earlier-created side first.
  std::vector<std::pair<Instance*, Instance*>> contact_pairs();

 private:
  static bool boxes_touch(const Rect& a, const Rect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
  }
  static bool by_order(const Instance* a, const Instance* b);
  bool wants_activity(const Instance& inst) const;
  bool has_rules(KindId k) const;
  void add_resting_pairs(Instance& inst);
  void unplace(Instance& inst);
  void forget_dirty();

  struct Slot {
    std::unique_ptr<Instance> inst;
    std::uint32_t generation = 0;
  };
  Engine& engine_;
  const Assets& assets_;
  const KindRegistry& kinds_;
  std::size_t kind_count_ = 0;
  std::vector<std::uint8_t> is_a_;           // [kind * count + ancestor]
  std::vector<std::uint8_t> lists_;          // [kind * count + other]
  std::vector<std::uint8_t> ruled_;          // a kind that takes part in any contact
  std::vector<std::vector<KindId>> family_;  // a kind and its descendants

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<std::vector<Instance*>> by_kind_;  // creation order, dead ones until end_frame
  std::vector<Instance*> dead_;
  std::vector<Instance*> active_;   // per-frame events, motion or animation
  std::vector<Instance*> drawers_;  // a draw or GUI draw of their own
  std::vector<Instance*> moved_;    // idle instances that game code moved in this frame
  std::vector<Instance*> dirty_;    // held by the running handler
  std::vector<std::pair<Instance*, Instance*>> resting_;  // idle pairs in contact
  std::vector<Instance*> settled_;  // became idle: their resting pairs are due
  SpatialGrid grid_;
  std::uint64_t next_order_ = 0;
  std::uint32_t stamp_ = 0;
  int depth_ = 0;
};

}  // namespace cf::detail
