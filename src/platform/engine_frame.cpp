// The frame loop: each phase runs over every instance before the next one starts.
#include <algorithm>

#include "platform/engine_internal.h"

namespace cf {

void Engine::start(RoomId first) {
  enter_room(first, true);
}

// Runs one frame from input to picture. The order of the phases is part of the game's behaviour:
// handlers set speeds before motion applies them, contacts are tested at the new positions, and
// the views follow their targets before anything is drawn.
void Engine::run_frame() {
  ++frame_;
  input_.begin_frame();
  std::vector<InputEvent> events = backend_.poll_events();
  // Quit has to be looked for here, because fold takes the events away by move.
  if (std::any_of(events.begin(), events.end(),
                  [](const InputEvent& e) { return e.type == InputEvent::Type::Quit; }))
    request_end();
  input_.fold(std::move(events));
  system_.collect_unopened();
  joystick_.update(input_);
  world_->flush();
  // Taken before the frame's first handler, so xprevious and yprevious hold where the instance
  // stood when the frame began, whatever moves it later.
  for (Instance* inst : world_->active()) {
    if (!steps_now(*inst)) continue;
    inst->xprevious = inst->x;
    inst->yprevious = inst->y;
  }
  run_async_events();
  run_timers();
  run_keys();
  run_mouse();
  auto& active = world_->active();
  // Walks by index and reads the size on each pass, so the loop stays sound if a handler makes the
  // list grow; an iterator might not survive that. The other phases over active() do the same.
  for (std::size_t i = 0; i < active.size(); ++i) {
    Instance* inst = active[i];
    if ((inst->book_.events & kEventStep) == 0 || !steps_now(*inst)) continue;
    HandlerScope scope(*world_, inst);
    inst->on_step();
  }
  run_motion();
  run_animation();
  run_outside_room();
  run_contacts();
  update_particles();
  update_views();
  world_->place_active();
  draw_frame();
  audio_.update();
  world_->end_frame();
  if (dialogs_.quit_requested()) request_end();
  // A room change waits until every phase and the drawing are done, so no phase sees the instances
  // swapped under it. The request is cleared before enter_room, so one made by a handler of the
  // new room survives and is served a frame later.
  if (pending_room_ && exit_ == Exit::None) {
    RoomId next = *pending_room_;
    pending_room_.reset();
    enter_room(next, false);
  }
  backend_.wait_next_frame();
}

// A network event goes only to the instance that owns the socket, while dialog results and ad
// events are offered to every living instance, whether or not it steps now.
void Engine::run_async_events() {
  for (auto& [socket, event] : net_.poll()) {
    auto owner = socket_owners_.find(socket);
    Instance* inst = owner == socket_owners_.end() ? nullptr : world_->find(owner->second);
    if (inst == nullptr) {
      log_.debug("network event for a socket without an owner");
      continue;
    }
    HandlerScope scope(*world_, inst);
    inst->on_network(socket, event);
  }
  auto dialogs = dialogs_.take_async_results();
  auto ads = ads_.take_events();
  if (dialogs.empty() && ads.empty()) return;
  for (Instance* inst : world_->every()) {
    for (const DialogResult& r : dialogs) {
      // Tested before each result, since the handler of the one before may have ended the
      // instance.
      if (!inst->alive_) break;
      HandlerScope scope(*world_, inst);
      inst->on_dialog(r);
    }
    for (const AdEvent& a : ads) {
      if (!inst->alive_) break;
      HandlerScope scope(*world_, inst);
      inst->on_ad_event(a);
    }
  }
}

void Engine::run_timers() {
  auto& active = world_->active();
  for (std::size_t i = 0; i < active.size(); ++i) {
    Instance* inst = active[i];
    if ((inst->book_.events & kEventTimer) == 0 || !steps_now(*inst)) continue;
    for (int t = 0; t < kTimerCount && inst->alive_; ++t) {
      int& count = inst->timer[static_cast<std::size_t>(t)];
      // Zero and negative counts are idle. A timer set to 3 during on_step drops to 2 and 1 in the
      // next two frames and fires in the third.
      if (count <= 0) continue;
      if (--count > 0) continue;
      // Cleared before the handler runs, so a handler that sets the same timer again keeps its new
      // value.
      count = -1;
      HandlerScope scope(*world_, inst);
      inst->on_timer(t);
    }
  }
}

void Engine::run_keys() {
  // The keys as they stand when the phase starts; simulated keys reach the next frame too.
  std::vector<Key> held, pressed, released;
  for (int k = 1; k < kKeyCount; ++k) {
    Key key = static_cast<Key>(k);
    if (input_.key_held(key)) held.push_back(key);
    if (input_.key_pressed(key)) pressed.push_back(key);
    if (input_.key_released(key)) released.push_back(key);
  }
  // Each call walks all instances for one kind of key event, so every on_key_held comes before the
  // first on_key_pressed, and releases come last. One scope spans all the keys of an instance.
  auto phase = [&](std::uint32_t bit, const std::vector<Key>& keys, auto handler) {
    if (keys.empty()) return;
    auto& active = world_->active();
    for (std::size_t i = 0; i < active.size(); ++i) {
      Instance* inst = active[i];
      if ((inst->book_.events & bit) == 0 || !steps_now(*inst)) continue;
      HandlerScope scope(*world_, inst);
      for (Key k : keys) {
        if (!inst->alive_) break;
        handler(*inst, k);
      }
    }
  };
  phase(kEventKeyHeld, held, [](Instance& i, Key k) { i.on_key_held(k); });
  phase(kEventKeyPressed, pressed, [](Instance& i, Key k) { i.on_key_pressed(k); });
  phase(kEventKeyReleased, released, [](Instance& i, Key k) { i.on_key_released(k); });
}

void Engine::run_mouse() {
  Vec2 m = mouse_room();
  // The pointer becomes a box of one by one, so the same overlap test serves for it as for
  // instances.
  ConvexShape pointer = rect_shape({m.x, m.y, m.x + 1, m.y + 1});
  bool pressed = input_.mouse_pressed(MouseButton::Left);
  bool released = input_.mouse_released(MouseButton::Left);
  bool held = input_.mouse_held(MouseButton::Left);
  // Over what is drawn over the room the pointer is nowhere for the instances; a press that
  // began there stays its own until released, wherever the pointer goes meanwhile.
  pointer_on_cover_ = pointer_cover_ && pointer_cover_(m);
  // Remembered from the press to the release. A press that starts on the cover and is dragged off
  // it stays hidden from the instances, and so does its release, because the flag is cleared only
  // in a frame without press, hold or release.
  if (pressed) press_on_cover_ = pointer_on_cover_;
  if (!pressed && !held && !released) press_on_cover_ = false;
  const bool button_seen = !press_on_cover_;
  auto& active = world_->active();
  for (std::size_t i = 0; i < active.size(); ++i) {
    Instance* inst = active[i];
    if ((inst->book_.events & kEventMouse) == 0 || !steps_now(*inst)) continue;
    HandlerScope scope(*world_, inst);
    bool over = !pointer_on_cover_ && overlaps(pointer, world_->shape_of(*inst));
    std::vector<MouseEvent> events;
    // Enter and Leave come from a change against the stored state, so each is sent once per
    // crossing. Moving onto the cover makes over false and so counts as leaving.
    if (over != inst->book_.mouse_over)
      events.push_back(over ? MouseEvent::Enter : MouseEvent::Leave);
    inst->book_.mouse_over = over;
    if (over && button_seen) {
      if (held) events.push_back(MouseEvent::LeftHeld);
      if (pressed) events.push_back(MouseEvent::LeftPressed);
      if (released) events.push_back(MouseEvent::LeftReleased);
    }
    if (button_seen) {
      if (held) events.push_back(MouseEvent::GlobalLeftHeld);
      if (pressed) events.push_back(MouseEvent::GlobalLeftPressed);
      if (released) events.push_back(MouseEvent::GlobalLeftReleased);
    }
    // The wheel is not tied to the instance under the pointer: each instance with mouse events
    // that steps now hears it, unless the pointer is on the cover.
    if (!pointer_on_cover_) {
      if (input_.wheel_up()) events.push_back(MouseEvent::WheelUp);
      if (input_.wheel_down()) events.push_back(MouseEvent::WheelDown);
    }
    for (MouseEvent e : events) {
      if (!inst->alive_) break;
      inst->on_mouse(e);
    }
  }
}

void Engine::run_motion() {
  auto& active = world_->active();
  for (std::size_t i = 0; i < active.size(); ++i) {
    Instance* inst = active[i];
    if (!steps_now(*inst)) continue;
    Motion& m = inst->motion;
    // Friction pulls the speed towards zero without crossing it: with friction 0.5, a speed of -2
    // becomes -1.5 and one of 0.3 becomes 0 rather than -0.2.
    if (inst->friction != 0 && m.speed() != 0) {
      double s = m.speed();
      m.set_speed(s > 0 ? std::max(0.0, s - inst->friction) : std::min(0.0, s + inst->friction));
    }
    // Added as a vector after friction, so an instance at rest starts to fall in this same frame.
    if (inst->gravity != 0) {
      m.set_components(m.hspeed() + lengthdir_x(inst->gravity, inst->gravity_direction),
                       m.vspeed() + lengthdir_y(inst->gravity, inst->gravity_direction));
    }
    if (m.speed() == 0) continue;
    inst->x += m.hspeed();
    inst->y += m.vspeed();
    // Tells the world the new position at once, since later phases ask it for shapes and contact
    // pairs.
    world_->place(*inst);
  }
}

void Engine::run_animation() {
  auto& active = world_->active();
  for (std::size_t i = 0; i < active.size(); ++i) {
    Instance* inst = active[i];
    if (!steps_now(*inst) || inst->image_speed == 0) continue;
    const SpriteDef* s = assets_.sprite(inst->sprite);
    // A missing sprite counts as one frame, and so does a frame count below one, which keeps the
    // divisions below from dividing by zero.
    double frames = s == nullptr ? 1 : std::max(1, s->frames);
    inst->image_index += inst->image_speed;
    bool ended = false;
    if (inst->image_index >= frames) {
      // Wraps over any number of rounds in one go: with 4 frames, 9.5 becomes 1.5. The handler
      // still runs only once for that step.
      inst->image_index -= frames * std::floor(inst->image_index / frames);
      ended = true;
    } else if (inst->image_index < 0) {
      // Playing backwards wraps from the other end: with 4 frames, -0.5 becomes 3.5.
      inst->image_index += frames * std::ceil(-inst->image_index / frames);
      ended = true;
    }
    if (ended && (inst->book_.events & kEventAnimationEnd) != 0) {
      HandlerScope scope(*world_, inst);
      inst->on_animation_end();
    }
  }
}

void Engine::run_outside_room() {
  auto& active = world_->active();
  for (std::size_t i = 0; i < active.size(); ++i) {
    Instance* inst = active[i];
    if ((inst->book_.events & kEventOutsideRoom) == 0 || !steps_now(*inst)) continue;
    // Wholly outside: no part of the shape (or, without one, the position) in the room.
    const ConvexShape& shape = world_->shape_of(*inst);
    // A box that only touches the border is outside. A bare position is inside at 0 but outside at
    // the full width or height. The event repeats in each frame the instance steps while outside.
    bool outside = shape.empty() ? inst->x < 0 || inst->y < 0 || inst->x >= room_.width ||
                                       inst->y >= room_.height
                                 : shape.box.x2 <= 0 || shape.box.y2 <= 0 ||
                                       shape.box.x1 >= room_.width || shape.box.y1 >= room_.height;
    if (!outside) continue;
    HandlerScope scope(*world_, inst);
    inst->on_outside_room();
  }
}

void Engine::run_contacts() {
  for (auto [a, b] : world_->contact_pairs()) {
    // Handlers of earlier pairs may have ended either instance or moved them apart, so life,
    // consent and overlap are tested when the pair's turn comes.
    if (!a->alive_ || !b->alive_) continue;
    if (!a->accepts_contact(*b) || !b->accepts_contact(*a)) continue;
    if (!overlaps(world_->shape_of(*a), world_->shape_of(*b))) continue;
    // Both sides' rules take effect, whatever the first one does to either instance.
    if (world_->lists(a->kind_, b->kind_)) {
      HandlerScope scope(*world_, a);
      // The scope touches only its own instance, but the handler is also given the other one and
      // may change it.
      world_->touch(b);
      a->on_contact(*b);
    }
    if (world_->lists(b->kind_, a->kind_)) {
      HandlerScope scope(*world_, b);
      world_->touch(a);
      b->on_contact(*a);
    }
  }
}

// Reaches every living instance, including those that steps_now would hold back.
void Engine::run_game_end() {
  for (Instance* inst : world_->every()) {
    if (!inst->alive_) continue;
    HandlerScope scope(*world_, inst);
    inst->on_game_end();
  }
}

}  // namespace cf
