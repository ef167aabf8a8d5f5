#pragma once
// Instance: one object in a room, with the engine's built-in motion and sprite fields and a
// handler for each event. Game objects derive from it, one final class per kind.
#include <array>
#include <cstdint>
#include <string>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/ids.h"
#include "platform/input.h"
#include "platform/shape.h"

namespace cf {

class Engine;
struct NetworkEvent;
struct DialogResult;
struct AdEvent;
namespace detail {
class World;

// The engine's records of one instance: where its shape stands in the contact grid and what it
// was when last looked at, so that an instance that did not move costs nothing.
struct InstanceBook {
  struct Key {
    double x = 0, y = 0, angle = 0, xscale = 1, yscale = 1;
    std::int32_t sprite = -1, mask = -1;
    friend bool operator==(const Key&, const Key&) = default;
  };
  // What a query reads of every candidate comes first, together.
  std::uint32_t stamp = 0;   // last query that saw it
  std::uint32_t events = 0;  // EventBits of its kind
  Rect cover;                // shape and sprite together: what the grid holds
  ConvexShape shape;         // the contact shape
  std::uint64_t order = 0;   // creation number
  Key key;
  bool placed = false;  // key, shape and cells are current
  bool in_grid = false;
  int cx1 = 0, cy1 = 0, cx2 = -1, cy2 = -1;  // grid cells held
  bool active = false;                       // in the per-frame list
  bool mouse_over = false;
  bool shape_turns = true;      // of its kind
  bool draws_in_place = false;  // of its kind
  bool moved = false;           // in the world's moved list
  bool dirty = false;           // in the world's dirty list
};
}  // namespace detail

// Motion keeps speed and direction and the two speeds together, each set exactly as given and
// the others worked out from it; the direction is kept while the speed is 0 (pickups carry their
// amount there).
class Motion {
 public:
  double speed() const { return speed_; }
  double direction() const { return direction_; }
  double hspeed() const { return h_; }
  double vspeed() const { return v_; }
  void set_speed(double s);
  void set_direction(double d);  // kept as given (not wrapped), like the engine's field
  void set_hspeed(double h);
  void set_vspeed(double v);
  void set_motion(double direction, double speed);
  // Both speeds at once, as gravity and bouncing change them.
  void set_components(double h, double v);

 private:
  void polar_changed();
  double speed_ = 0;
  double direction_ = 0;
  double h_ = 0, v_ = 0;
};

enum class MouseEvent : std::uint8_t {
  LeftPressed,
  LeftReleased,
  LeftHeld,
  GlobalLeftPressed,
  GlobalLeftReleased,
  GlobalLeftHeld,
  Enter,
  Leave,
  WheelUp,
  WheelDown,
};

inline constexpr int kTimerCount = 12;

class Instance {
 public:
  virtual ~Instance() = default;
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // --- events (all optional) ---
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_timer(int /*index*/) {}
  virtual void on_key_held(Key) {}
  virtual void on_key_pressed(Key) {}
  virtual void on_key_released(Key) {}
  virtual void on_mouse(MouseEvent) {}
  virtual void on_step() {}
  // Contact with an instance of a kind that this kind's KindInfo lists in `contacts`
  // (directly or through a parent). Runs once per touching instance per step.
  virtual void on_contact(Instance& /*other*/) {}
  // A contact that this instance refuses never happens, on either side.
  virtual bool accepts_contact(const Instance& /*other*/) const { return true; }
  virtual void on_draw() { draw_self(); }
  virtual void on_draw_gui() {}
  virtual void on_user_event(int /*n*/) {}
  virtual void on_animation_end() {}
  virtual void on_outside_room() {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_game_end() {}
  // Asynchronous events, delivered between frames before the timers.
  virtual void on_network(SocketId, const NetworkEvent&) {}
  virtual void on_dialog(const DialogResult&) {}
  virtual void on_ad_event(const AdEvent&) {}

  // Draws the sprite at the instance's frame, position, scale, angle, blend and alpha.
  void draw_self();

  // --- identity ---
  Engine& engine() const { return *engine_; }
  InstanceHandle handle() const { return handle_; }
  KindId kind() const { return kind_; }
  bool alive() const { return alive_; }
  // True when this instance's kind is `k` or has `k` among its parents.
  bool is_a(KindId k) const;
  void destroy();  // runs on_destroy at once; the instance leaves every query immediately

  // --- built-in fields ---
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;
  Motion motion;
  double gravity = 0;
  double gravity_direction = 270;
  double friction = 0;

  SpriteId sprite;
  SpriteId mask;  // the contact shape's sprite; none means the sprite's own
  double image_index = 0;
  double image_speed = 1;
  double image_angle = 0;
  double image_xscale = 1;
  double image_yscale = 1;
  double image_alpha = 1;
  Colour image_blend = colours::white;

  bool visible = true;
  bool solid = false;
  bool persistent = false;
  int depth = 0;
  std::array<int, kTimerCount> timer{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  // The contact shape's bounding box in room coordinates (empty when there is no shape).
  Rect bbox() const;

 protected:
  // Gives up events of its kind for good, for an instance that will never again act on them:
  // one without any per-frame event left rests, and costs nothing in a frame where nothing
  // near it moves.
  void drop_events(std::uint32_t event_bits) { book_.events &= ~event_bits; }

 private:
  friend class Engine;
  friend class detail::World;
  Engine* engine_ = nullptr;
  InstanceHandle handle_;
  KindId kind_;
  bool alive_ = true;
  std::uint64_t born_frame_ = 0;
  detail::InstanceBook book_;
};

}  // namespace cf
