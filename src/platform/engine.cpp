/*
 * Creates, finds and destroys instances, answers contact queries, and handles room requests and
 * pointer coordinates. Instances live in the World; those returned to callers pass through its
 * touch first, which marks them as possibly moved. Event handlers are called inside a
 * HandlerScope. The contact queries build a shape, let the World offer nearby candidates and keep
 * the overlapping one with the lowest order. Room requests only set pending_room_, so the current
 * room stays in place while handlers run.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/engine_internal.h"

namespace cf {

// Members are built in the order the class declares them. dialogs_ takes draw_ and input_, so it
// must stay declared after both.
Engine::Engine(Backend& backend, Assets& assets, GameCatalog& catalog, EngineConfig config)
    : backend_(backend),
      assets_(assets),
      catalog_(catalog),
      config_(config),
      world_(std::make_unique<detail::World>(*this, assets, catalog.kinds)),
      draw_(backend.render(), assets),
      audio_(backend.audio(), assets),
      dialogs_(backend, draw_, input_),
      random_(config.seed),
      system_(backend, config.phone) {
  log_.set_echo(config.debug);
  world_->set_room_size(room_.width, room_.height);
  input_.set_mouse_is_finger(config.phone);
}

// Instances are cleared in the body, while the services declared in the engine still exist.
Engine::~Engine() {
  world_->clear_all();
}

// An instance born in frame 10 fails this test throughout frame 10 and first passes in frame 11.
bool Engine::steps_now(const Instance& inst) const {
  return inst.alive_ && inst.born_frame_ < frame_;
}

Instance* Engine::create(KindId kind, double x, double y) {
  Instance* inst = world_->add(kind, x, y, frame_);
  if (inst == nullptr) return nullptr;
  {
    HandlerScope scope(*world_, inst);
    inst->on_create();
  }
  return world_->touch(inst);
}

Instance* Engine::find(InstanceHandle h) const {
  return world_->touch(world_->find(h));
}

int Engine::count(KindId kind) const {
  return world_->count(kind);
}

Instance* Engine::first(KindId kind) const {
  auto list = world_->of_kind(kind);
  return list.empty() ? nullptr : world_->touch(list.front());
}

std::vector<Instance*> Engine::all(KindId kind) const {
  auto list = world_->of_kind(kind);
  for (Instance* inst : list)
    world_->touch(inst);
  return list;
}

void Engine::destroy_all(KindId kind) {
  for (Instance* inst : world_->of_kind(kind))
    inst->destroy();
}

void Engine::destroy_instance(Instance& inst) {
  if (!inst.alive_) return;
  // The flag falls before on_destroy runs, so a handler that destroys the same instance again
  // returns at once and the event runs only once.
  inst.alive_ = false;
  world_->retire(inst);
  HandlerScope scope(*world_, nullptr);
  inst.on_destroy();
}

void Engine::user_event(Instance& inst, int n) {
  HandlerScope scope(*world_, &inst);
  inst.on_user_event(n);
}

void Engine::set_socket_owner(SocketId s, InstanceHandle owner) {
  socket_owners_[s] = owner;
}

// --- contact queries ---

Instance* Engine::touching(const ConvexShape& shape, KindId kind, const Instance* notme,
                           bool solid_only) const {
  Instance* found = nullptr;
  world_->near(shape.box, kind, [&](Instance& other) {
    if (&other == notme || (solid_only && !other.solid)) return;
    // The lowest order wins, whatever sequence near visits candidates in. Testing it first also
    // spares the costlier overlap test.
    if (found != nullptr && found->book_.order < other.book_.order) return;
    if (overlaps(shape, detail::World::placed_shape(other))) found = &other;
  });
  return world_->touch(found);
}

Instance* Engine::collision_rectangle(Rect r, KindId kind, const Instance* notme) const {
  // The end pixels belong to the rectangle.
  Rect area{std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2) + 1,
            std::max(r.y1, r.y2) + 1};
  return touching(rect_shape(area), kind, notme, false);
}

Instance* Engine::collision_line(Vec2 a, Vec2 b, KindId kind, const Instance* notme) const {
  // A line runs between the centres of its end pixels.
  return touching(segment_shape({a.x + 0.5, a.y + 0.5}, {b.x + 0.5, b.y + 0.5}), kind, notme,
                  false);
}

Instance* Engine::collision_point(Vec2 p, KindId kind, const Instance* notme) const {
  // A point counts as the whole pixel at p, a square of side 1.
  return touching(rect_shape({p.x, p.y, p.x + 1, p.y + 1}), kind, notme, false);
}

Instance* Engine::collision_circle(Vec2 c, double r, KindId kind, const Instance* notme) const {
  Instance* found = nullptr;
  world_->near({c.x - r, c.y - r, c.x + r, c.y + r}, kind, [&](Instance& other) {
    if (&other == notme) return;
    if (found != nullptr && found->book_.order < other.book_.order) return;
    if (overlaps_circle(detail::World::placed_shape(other), c, r)) found = &other;
  });
  return world_->touch(found);
}

Instance* Engine::instance_place(const Instance& self, double x, double y, KindId kind) const {
  auto& me = const_cast<Instance&>(self);
  return touching(world_->shape_at(me, x, y), kind, &self, false);
}

bool Engine::place_free(const Instance& self, double x, double y) const {
  auto& me = const_cast<Instance&>(self);
  return touching(world_->shape_at(me, x, y), KindId{}, &self, true) == nullptr;
}

// The place is tested before each move, so an instance that is already free stays put. With
// max_distance 3 it moves at most three pixels, and it may still overlap a solid after the last.
void Engine::move_outside_solid(Instance& self, double direction, double max_distance) {
  double dx = lengthdir_x(1, direction), dy = lengthdir_y(1, direction);
  for (double moved = 0; moved < max_distance; moved += 1) {
    if (place_free(self, self.x, self.y)) return;
    self.x += dx;
    self.y += dy;
  }
}

void Engine::move_bounce(Instance& self, bool solid_only) {
  auto hits = [&](double x, double y) {
    return touching(world_->shape_at(self, x, y), KindId{}, &self, solid_only) != nullptr;
  };
  double hs = self.motion.hspeed(), vs = self.motion.vspeed();
  double px = self.xprevious, py = self.yprevious;
  // Each axis is tried alone from the previous position, to learn which one is blocked. With speed
  // (4, 3) and a wall to the right, only the horizontal test hits and the motion becomes (-4, 3).
  bool h = hits(px + hs, py);
  bool v = hits(px, py + vs);
  if (!h && !v) {
    h = v = hits(px + hs, py + vs);  // a corner: back the way it came
  }
  if (h) hs = -hs;
  if (v) vs = -vs;
  self.motion.set_components(hs, vs);
  // It steps back only if the previous position is itself free; otherwise the move would swap one
  // overlap for another.
  if (hits(self.x, self.y) && !hits(px, py)) {
    self.x = px;
    self.y = py;
  }
}

// --- rooms ---

void Engine::goto_room(RoomId id) {
  // An unknown room is ignored, and a later request replaces an earlier one.
  if (room_exists(id)) pending_room_ = id;
}

void Engine::goto_next_room() {
  const auto& order = assets_.room_order();
  auto it = std::find(order.begin(), order.end(), room_.id);
  // In the last room, or one outside the order, no request is made.
  if (it != order.end() && it + 1 != order.end()) pending_room_ = *(it + 1);
}

void Engine::restart_room() {
  pending_room_ = room_.id;
}

Vec2 Engine::gui_to_room(Vec2 m) const {
  if (!room_.views_enabled) return m;
  const View& v = room_.views[0];
  // With an area 640 wide in a port 1280 wide, sx is 0.5, so a pointer 200 pixels into the port
  // lies 100 into the area. The floor of 1 prevents division by an empty port.
  double sx = v.area.width() / std::max(1.0, v.port.width());
  double sy = v.area.height() / std::max(1.0, v.port.height());
  return {v.area.x1 + (m.x - v.port.x1) * sx, v.area.y1 + (m.y - v.port.y1) * sy};
}

Vec2 Engine::mouse_room() const {
  return gui_to_room(input_.mouse_gui());
}

Vec2 Engine::touch_room(int device) const {
  return gui_to_room(input_.touch_gui(device));
}

}  // namespace cf
