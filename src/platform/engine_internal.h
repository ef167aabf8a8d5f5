#pragma once
// What the engine's own files share.
#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/engine.h"
#include "platform/world.h"

namespace cf {

namespace detail {
struct Particle {
  Vec2 position;
  Vec2 velocity;
  double size = 2;
  int life = 0;  // steps left
  Colour colour;
};
}  // namespace detail

// Runs a handler of game code: what it touches is looked at again when it returns, and an
// exception leaves the bookkeeping sound.
class Engine::HandlerScope {
 public:
  HandlerScope(detail::World& world, Instance* self) : world_(world) {
    world_.begin_handler();
    world_.touch(self);
  }
  ~HandlerScope() { world_.end_handler(); }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  detail::World& world_;
};

}  // namespace cf
