/*
 * Keeps the live instances of a game and finds which of them touch. The constructor flattens the
 * kind registry into tables; add puts an instance into a slot, the per-kind lists and, through
 * place, the grid. place refreshes shape, cover and cells, and also wakes an instance into active_
 * or moved_, from which contact_pairs searches. The lists hold raw pointers to instances owned by
 * slots_, so retire only queues an instance, and end_frame frees it after purging the lists.
 */
#include "platform/world.h"

#include <algorithm>

namespace cf::detail {

World::World(Engine& engine, const Assets& assets, const KindRegistry& kinds)
    : engine_(engine), assets_(assets), kinds_(kinds) {
  // Ids index the tables directly, so the size is the highest id plus one, gaps included: with ids
  // 0, 2 and 5, n is 6 and kind k meets ancestor a at k * 6 + a.
  kind_count_ = kinds.size() == 0 ? 0 : static_cast<std::size_t>(kinds.max_id().value + 1);
  std::size_t n = kind_count_;
  is_a_.assign(n * n, 0);
  lists_.assign(n * n, 0);
  ruled_.assign(n, 0);
  family_.assign(n, {});
  by_kind_.assign(n, {});
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t a = 0; a < n; ++a) {
      bool yes = kinds.is_a(KindId(static_cast<int>(k)), KindId(static_cast<int>(a)));
      is_a_[k * n + a] = yes;
      if (yes) family_[a].push_back(KindId(static_cast<int>(k)));
    }
  }
  for (std::size_t k = 0; k < n; ++k) {
    const KindInfo* info = kinds.find(KindId(static_cast<int>(k)));
    if (info == nullptr) continue;
    for (KindId c : info->contacts) {
      if (!c.valid() || static_cast<std::size_t>(c.value) >= n) continue;
      // A contact naming c covers c's whole family, so lists() needs one lookup. Both sides are
      // marked as ruled, because the listed kind must search too when it is the one awake.
      for (KindId d : family_[static_cast<std::size_t>(c.value)]) {
        lists_[k * n + static_cast<std::size_t>(d.value)] = 1;
        ruled_[k] = 1;
        ruled_[static_cast<std::size_t>(d.value)] = 1;
      }
    }
  }
}

World::~World() {
  clear_all();
}

void World::set_room_size(double width, double height) {
  std::vector<Instance*> all = every();
  // unplace also clears placed; without that, place would find an unchanged key and not insert the
  // instance into the resized grid.
  for (Instance* inst : all)
    unplace(*inst);
  grid_.set_area(width, height);
  for (Instance* inst : all)
    place(*inst);
}

bool World::is_a(KindId kind, KindId ancestor) const {
  if (!kind.valid() || !ancestor.valid()) return false;
  auto k = static_cast<std::size_t>(kind.value), a = static_cast<std::size_t>(ancestor.value);
  return k < kind_count_ && a < kind_count_ && is_a_[k * kind_count_ + a] != 0;
}

bool World::lists(KindId a, KindId b) const {
  auto x = static_cast<std::size_t>(a.value), y = static_cast<std::size_t>(b.value);
  return x < kind_count_ && y < kind_count_ && lists_[x * kind_count_ + y] != 0;
}

bool World::has_rules(KindId k) const {
  auto x = static_cast<std::size_t>(k.value);
  return x < kind_count_ && ruled_[x] != 0;
}

Instance* World::add(KindId kind, double x, double y, std::uint64_t frame) {
  const KindInfo* info = kinds_.find(kind);
  if (info == nullptr || !info->make || static_cast<std::size_t>(kind.value) >= kind_count_)
    return nullptr;
  std::unique_ptr<Instance> made = info->make();
  if (!made) return nullptr;
  std::uint32_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Instance* inst = made.get();
  slots_[slot].inst = std::move(made);
  inst->engine_ = &engine_;
  inst->kind_ = kind;
  inst->handle_ = {slot, slots_[slot].generation};
  inst->born_frame_ = frame;
  inst->x = inst->xstart = inst->xprevious = x;
  inst->y = inst->ystart = inst->yprevious = y;
  inst->sprite = info->sprite;
  inst->mask = info->mask;
  inst->depth = info->depth;
  inst->visible = info->visible;
  inst->solid = info->solid;
  inst->persistent = info->persistent;
  inst->book_.events = info->events;
  inst->book_.shape_turns = info->shape_turns;
  inst->book_.draws_in_place = info->draws_in_place;
  inst->book_.order = next_order_++;
  by_kind_[static_cast<std::size_t>(kind.value)].push_back(inst);
  if ((info->events & (kEventDraw | kEventDrawGui)) != 0) drawers_.push_back(inst);
  // Comes last, as place reads the position, sprite, mask and events set above. The new instance
  // enters moved_ here, and active_ too if it wants activity.
  place(*inst);
  return inst;
}

Instance* World::find(InstanceHandle h) const {
  if (!h.valid() || h.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.slot];
  // Once slot 4 of generation 0 is freed, its generation is 1, so a handle {4, 0} finds nothing
  // even when the slot is in use again. The alive_ test covers the time between destruction and
  // end_frame.
  if (s.generation != h.generation || !s.inst || !s.inst->alive_) return nullptr;
  return s.inst.get();
}

// The memory stays until end_frame, so pointers in the lists remain valid meanwhile. alive_ must
// be cleared by then, and an instance may be retired only once: a second entry in dead_ would put
// its slot on the free list twice.
void World::retire(Instance& inst) {
  unplace(inst);
  dead_.push_back(&inst);
}

bool World::wants_activity(const Instance& inst) const {
  if ((inst.book_.events & kPerFrameEvents) != 0) return true;
  if (inst.motion.speed() != 0 || inst.gravity != 0) return true;
  if (inst.image_speed != 0) {
    const SpriteDef* s = assets_.sprite(inst.sprite);
    if (s != nullptr && s->frames > 1) return true;
  }
  return false;
}

void World::unplace(Instance& inst) {
  InstanceBook& b = inst.book_;
  if (b.in_grid) grid_.remove(&inst, {b.cx1, b.cy1, b.cx2, b.cy2});
  b.in_grid = false;
  b.placed = false;
}

ConvexShape World::shape_at(Instance& inst, double x, double y) {
  const SpriteDef* def = assets_.sprite(inst.mask.valid() ? inst.mask : inst.sprite);
  if (def == nullptr) return {};
  if (!inst.book_.shape_turns) return place_shape(*def, x, y, 1, 1, 0);
  return place_shape(*def, x, y, inst.image_xscale, inst.image_yscale, inst.image_angle);
}

void World::place(Instance& inst) {
  if (!inst.alive_) return;
  InstanceBook& b = inst.book_;
  InstanceBook::Key key{inst.x,
                        inst.y,
                        inst.image_angle,
                        inst.image_xscale,
                        inst.image_yscale,
                        inst.sprite.value,
                        inst.mask.value};
  if (!b.placed || !(key == b.key)) {
    b.key = key;
    b.placed = true;
    b.shape = shape_at(inst, inst.x, inst.y);
    // The grid holds what is drawn as well as what touches, so that drawing can use it too.
    bool has_cover = !b.shape.empty();
    Rect cover = b.shape.box;
    const SpriteDef* s = assets_.sprite(inst.sprite);
    bool drawn_is_shape =
        s != nullptr && b.shape_turns && (!inst.mask.valid() || inst.mask == inst.sprite) &&
        s->shape.kind == ShapeKind::Rectangle && s->shape.box.width() <= 0 && !b.shape.empty();
    if (s != nullptr && !drawn_is_shape) {
      // The picture is placed with the instance's scale and angle even when the shape ignores
      // them, so the cover can exceed the shape: a shape from 0 to 10 and a picture from -5 to 20
      // give -5 to 20.
      SpriteDef frame = *s;
      frame.shape = {};
      Rect d =
          place_shape(frame, inst.x, inst.y, inst.image_xscale, inst.image_yscale, inst.image_angle)
              .box;
      cover = has_cover ? Rect{std::min(cover.x1, d.x1), std::min(cover.y1, d.y1),
                               std::max(cover.x2, d.x2), std::max(cover.y2, d.y2)}
                        : d;
      has_cover = true;
    }
    SpatialGrid::Cells cells = has_cover ? SpatialGrid::cells_of(cover) : SpatialGrid::Cells{};
    SpatialGrid::Cells old{b.cx1, b.cy1, b.cx2, b.cy2};
    b.cover = cover;
    // A move within the same cells leaves the grid alone and only updates cover, which near tests
    // against its box. An instance with neither shape nor picture leaves the grid.
    if (!b.in_grid || !(cells == old) || !has_cover) {
      if (b.in_grid) grid_.remove(&inst, old);
      b.in_grid = has_cover;
      if (b.in_grid) grid_.insert(&inst, cells);
      b.cx1 = cells.x1;
      b.cy1 = cells.y1;
      b.cx2 = cells.x2;
      b.cy2 = cells.y2;
    }
    if (!b.active && !b.moved) {
      b.moved = true;
      moved_.push_back(&inst);
    }
  }
  // Stands outside the key test, since setting a speed changes no key field yet must wake the
  // instance.
  if (!b.active && wants_activity(inst)) {
    b.active = true;
    active_.push_back(&inst);
  }
}

void World::place_active() {
  for (std::size_t i = 0; i < active_.size(); ++i)
    place(*active_[i]);
}

const ConvexShape& World::shape_of(Instance& inst) {
  place(inst);
  return inst.book_.shape;
}

Instance* World::touch(Instance* inst) {
  if (inst != nullptr && !inst->book_.dirty) {
    inst->book_.dirty = true;
    dirty_.push_back(inst);
  }
  return inst;
}

void World::end_handler() {
  // With handlers nested two deep, the inner return takes depth_ from 2 to 1 and leaves dirty_ as
  // it is; the outer one places and forgets the held instances.
  if (--depth_ > 0) return;
  flush();
  forget_dirty();
}

void World::flush() {
  // Entries stay in dirty_, since the handler may move them again before the next query.
  for (std::size_t i = 0; i < dirty_.size(); ++i)
    place(*dirty_[i]);
}

void World::forget_dirty() {
  for (Instance* inst : dirty_)
    inst->book_.dirty = false;
  dirty_.clear();
}

std::vector<Instance*> World::of_kind(KindId kind) {
  std::vector<Instance*> out;
  if (!kind.valid() || static_cast<std::size_t>(kind.value) >= kind_count_) return out;
  const auto& family = family_[static_cast<std::size_t>(kind.value)];
  for (KindId k : family)
    for (Instance* inst : by_kind_[static_cast<std::size_t>(k.value)])
      if (inst->alive_) out.push_back(inst);
  // Each by_kind_ list is in creation order already; only joining several breaks it. The result is
  // a copy, so a caller may create instances while walking it.
  if (family.size() > 1) std::sort(out.begin(), out.end(), by_order);
  return out;
}

int World::count(KindId kind) const {
  if (!kind.valid() || static_cast<std::size_t>(kind.value) >= kind_count_) return 0;
  int n = 0;
  for (KindId k : family_[static_cast<std::size_t>(kind.value)])
    for (const Instance* inst : by_kind_[static_cast<std::size_t>(k.value)])
      n += inst->alive_;
  return n;
}

std::vector<Instance*> World::every() const {
  std::vector<Instance*> out;
  for (const auto& list : by_kind_)
    for (Instance* inst : list)
      if (inst->alive_) out.push_back(inst);
  std::sort(out.begin(), out.end(), by_order);
  return out;
}

// Stores the partners that overlap an idle instance by exact shape, so that contact_pairs can
// report them without a search while both stay idle. Two settled instances find each other and
// store the pair twice; end_frame removes the repeat.
void World::add_resting_pairs(Instance& a) {
  if (!a.alive_ || a.book_.active || !has_rules(a.kind_)) return;
  const ConvexShape& sa = shape_of(a);
  if (sa.empty()) return;
  near(sa.box, KindId{}, [&](Instance& b) {
    if (&b == &a || b.book_.active) return;
    if (!lists(a.kind_, b.kind_) && !lists(b.kind_, a.kind_)) return;
    if (!overlaps(sa, placed_shape(b))) return;
    if (by_order(&a, &b))
      resting_.emplace_back(&a, &b);
    else
      resting_.emplace_back(&b, &a);
  });
}

// Pairs found by a search are only known to have touching boxes, while resting pairs overlapped by
// shape when they were stored.
std::vector<std::pair<Instance*, Instance*>> World::contact_pairs() {
  flush();
  place_active();
  std::vector<std::pair<Instance*, Instance*>> out;
  std::vector<Instance*> partners;
  auto awake = [](const Instance* i) { return i->book_.active || i->book_.moved; };
  auto searches = [&](const Instance* i) { return i->alive_ && has_rules(i->kind_); };
  // Each awake instance looks around itself. A pair of two awake instances is kept by the
  // earlier-created one only; the shape-box test is symmetric, so that one finds it.
  auto search = [&](Instance* a) {
    if (!searches(a)) return;
    const ConvexShape& sa = shape_of(*a);
    if (sa.empty()) return;
    partners.clear();
    near(sa.box, KindId{}, [&](Instance& b) {
      if (&b == a || (!lists(a->kind_, b.kind_) && !lists(b.kind_, a->kind_))) return;
      const ConvexShape& sb = placed_shape(b);
      if (sb.empty() || !boxes_touch(sa.box, sb.box)) return;
      if (awake(&b) && searches(&b) && by_order(&b, a)) return;
      partners.push_back(&b);
    });
    std::sort(partners.begin(), partners.end(), by_order);
    for (Instance* b : partners) {
      if (by_order(a, b))
        out.emplace_back(a, b);
      else
        out.emplace_back(b, a);
    }
  };
  // The loops count by index because search can reach place, which may append to these lists and
  // would invalidate iterators.
  for (std::size_t i = 0; i < active_.size(); ++i)
    search(active_[i]);
  for (std::size_t i = 0; i < moved_.size(); ++i)
    if (!moved_[i]->book_.active) search(moved_[i]);
  // A stored pair with an awake side is left out, as the search from that side has already judged
  // it by its present position.
  for (auto [a, b] : resting_)
    if (a->alive_ && b->alive_ && !awake(a) && !awake(b)) out.emplace_back(a, b);
  return out;
}

void World::end_frame() {
  // Must come first: a late move by code outside a handler can still add to moved_ and active_
  // before they are settled, and dirty_ is emptied before any instance is freed.
  flush();
  forget_dirty();
  auto dead = [](const Instance* i) { return !i->alive_; };
  std::erase_if(active_, [&](Instance* i) {
    if (!i->alive_) return true;
    if (wants_activity(*i)) return false;
    i->book_.active = false;
    settled_.push_back(i);
    return true;
  });
  if (!std::is_sorted(active_.begin(), active_.end(), by_order))
    std::sort(active_.begin(), active_.end(), by_order);
  for (Instance* i : moved_) {
    i->book_.moved = false;
    // Runs after active_ was settled, so an instance in both lists that has just gone idle is
    // added twice; the unique below removes the repeat.
    if (i->alive_ && !i->book_.active) settled_.push_back(i);
  }
  moved_.clear();
  std::erase_if(resting_, [](const auto& p) { return !p.first->alive_ || !p.second->alive_; });
  if (!settled_.empty()) {
    // Pairs of the instances that came to rest are found again, with their partners as they are.
    std::sort(settled_.begin(), settled_.end());
    settled_.erase(std::unique(settled_.begin(), settled_.end()), settled_.end());
    std::erase_if(resting_, [&](const auto& p) {
      return std::binary_search(settled_.begin(), settled_.end(), p.first) ||
             std::binary_search(settled_.begin(), settled_.end(), p.second);
    });
    for (Instance* i : settled_)
      add_resting_pairs(*i);
    settled_.clear();
    std::sort(resting_.begin(), resting_.end());
    resting_.erase(std::unique(resting_.begin(), resting_.end()), resting_.end());
  }
  if (dead_.empty()) return;
  std::erase_if(drawers_, dead);
  std::vector<std::uint8_t> kinds_hit(kind_count_, 0);
  for (Instance* i : dead_)
    kinds_hit[static_cast<std::size_t>(i->kind_.value)] = 1;
  for (std::size_t k = 0; k < kind_count_; ++k)
    if (kinds_hit[k]) std::erase_if(by_kind_[k], dead);
  // By now no list but dead_ points at these instances. Raising the generation makes old handles
  // fail in find before the slot is offered again.
  for (Instance* i : dead_) {
    std::uint32_t slot = i->handle_.slot;
    slots_[slot].inst.reset();
    ++slots_[slot].generation;
    free_slots_.push_back(slot);
  }
  dead_.clear();
}

void World::clear_all() {
  grid_.clear();
  active_.clear();
  drawers_.clear();
  moved_.clear();
  dirty_.clear();
  resting_.clear();
  settled_.clear();
  dead_.clear();
  for (auto& list : by_kind_)
    list.clear();
  for (auto& s : slots_) {
    if (s.inst) ++s.generation;
    s.inst.reset();
  }
  free_slots_.clear();
  // Filled from the top, so that add, which takes from the back, starts again at slot 0: three
  // slots give 2, 1, 0.
  for (std::uint32_t i = static_cast<std::uint32_t>(slots_.size()); i-- > 0;)
    free_slots_.push_back(i);
}

bool World::by_order(const Instance* a, const Instance* b) {
  return a->book_.order < b->book_.order;
}

}  // namespace cf::detail
