// Entering rooms: room end, the instances that stay, the map's instances, the room's creation
// code, then room start.
#include <algorithm>

#include "platform/engine_internal.h"

namespace cf {

void Engine::enter_room(RoomId id, bool first) {
  // Loaded before anything of the old room changes, so an exception here leaves that room as it
  // was.
  RoomData data = assets_.load_room(id, catalog_.kinds);
  if (const RoomDef* def = assets_.room(id)) log_.debug("room " + def->name);
  if (!first) {
    for (Instance* inst : world_->every()) {
      if (!inst->alive_) continue;
      HandlerScope scope(*world_, inst);
      inst->on_room_end();
    }
    // Leaving a room ends its instances without their destroy events.
    for (Instance* inst : world_->every()) {
      if (inst->persistent) continue;
      inst->alive_ = false;
      world_->retire(*inst);
    }
    world_->end_frame();
  }
  // Starts from a fresh Room, so changes the game made to the old room's settings do not carry
  // over.
  Room next;
  next.id = data.id;
  next.width = data.width;
  next.height = data.height;
  next.background = data.background;
  next.backgrounds = data.backgrounds;
  next.views_enabled = data.views_enabled;
  next.persistent = data.persistent;
  next.views[0].visible = true;
  room_ = next;
  world_->set_room_size(room_.width, room_.height);
  particles_.clear();
  for (const RoomObject& o : data.objects) {
    Instance* inst = world_->add(o.kind, o.x, o.y, frame_);
    if (inst == nullptr) continue;
    inst->image_xscale = o.xscale;
    inst->image_yscale = o.yscale;
    inst->image_angle = o.angle;
    // The scale and angle were set after add, so the instance is placed again before on_create can
    // rely on its shape.
    world_->place(*inst);
    HandlerScope scope(*world_, inst);
    inst->on_create();
  }
  auto code = catalog_.room_creation.find(id);
  if (code != catalog_.room_creation.end() && code->second) {
    // Room code belongs to no instance, hence the null self.
    HandlerScope scope(*world_, nullptr);
    code->second();
  }
  // Runs after all creation code and includes the persistent instances that came along from the
  // old room.
  for (Instance* inst : world_->every()) {
    if (!inst->alive_) continue;
    HandlerScope scope(*world_, inst);
    inst->on_room_start();
  }
}

void Engine::update_views() {
  if (!room_.views_enabled) return;
  for (View& v : room_.views) {
    if (!v.visible) continue;
    Instance* target = world_->find(v.follow);
    if (target == nullptr) continue;
    double w = v.area.width(), h = v.area.height();
    double left = v.area.x1, top = v.area.y1;
    // The border is capped at half the view. Otherwise the two tests below would pull against each
    // other; at the cap the target is simply centred.
    double hb = std::min(v.hborder, w / 2), vb = std::min(v.vborder, h / 2);
    // Moves the view only as far as the border asks. With left 0, width 640 and border 100, a
    // target at 600 has 40 to the right edge, so left becomes 600 + 100 - 640 = 60.
    if (target->x - left < hb) left = target->x - hb;
    if (left + w - target->x < hb) left = target->x + hb - w;
    if (target->y - top < vb) top = target->y - vb;
    if (top + h - target->y < vb) top = target->y + vb - h;
    // In a room narrower than the view the upper bound would be negative, which std::clamp does
    // not allow, so it is raised to 0 and the view stays at the left edge.
    left = std::clamp(left, 0.0, std::max(0.0, room_.width - w));
    top = std::clamp(top, 0.0, std::max(0.0, room_.height - h));
    v.area = {left, top, left + w, top + h};
  }
}

}  // namespace cf
