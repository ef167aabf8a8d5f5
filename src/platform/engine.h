#pragma once
// Engine: rooms, instances and their events, contacts, views and the frame loop, over a backend.
//
// One frame: asynchronous events (network, dialogs, ads), timers, held keys, key presses, key
// releases, mouse, step, motion (speed, gravity, friction), animation, outside-room, contacts,
// draw by depth (per view), GUI draw. Each phase runs over all instances before the next. An
// instance created during a frame has its creation event at once and can be found in that frame,
// but takes its first step in the next. Room changes, restart and end take effect at the end of
// the frame.
//
// Cost follows activity: a frame looks only at instances whose kind handles per-frame events
// (see bind_class in kind_class.h), that move or animate, or that game code was handed in that
// frame. Keep handles, not pointers, across frames: find() each frame, so that the engine knows
// what may have moved. The kinds must all be registered before the engine is made.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ads.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/instance.h"
#include "platform/joystick.h"
#include "platform/kinds.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/random.h"
#include "platform/system.h"

namespace cf {
namespace detail {
class World;
struct Particle;
}  // namespace detail

inline constexpr int kStepsPerSecond = 30;
inline constexpr int kPictureWidth = 1280;
inline constexpr int kPictureHeight = 720;
inline constexpr int kViewCount = 8;
// Instances at this depth or lower are drawn after everything of the world, the particles and
// the foregrounds included: the depth of what must stand over the world, such as the chat and
// the windows.
inline constexpr int kAboveWorldDepth = -1000000;

struct View {
  bool visible = false;
  Rect area{0, 0, kPictureWidth, kPictureHeight};  // in the room
  Rect port{0, 0, kPictureWidth, kPictureHeight};  // in the picture
  InstanceHandle follow;
  double hborder = 0, vborder = 0;  // the followed instance stays this far from the edges
};

// The running room: its size, backgrounds and views, changeable at run time.
struct Room {
  RoomId id;
  int width = kPictureWidth;
  int height = kPictureHeight;
  Colour background = colours::black;
  bool show_background_colour = true;
  std::vector<RoomBackground> backgrounds;
  bool views_enabled = false;
  bool persistent = false;  // the map's flag: leaving the room ends its instances all the same
  std::array<View, kViewCount> views{};
};

struct EngineConfig {
  std::uint64_t seed = 1;
  bool phone = false;  // reports Android; the mouse acts as a finger
  bool debug = false;  // debug log on standard error
};

// What a game hands the engine: its numbered kinds, assets, scripts and room creation code.
struct GameCatalog {
  KindRegistry kinds;
  ScriptTable scripts;
  std::unordered_map<RoomId, std::function<void()>> room_creation;
};

class Engine {
 public:
  Engine(Backend& backend, Assets& assets, GameCatalog& catalog, EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- the loop ---
  void start(RoomId first);  // enters the first room
  void run_frame();          // one whole frame, drawing and presenting included
  enum class Exit : std::uint8_t { None, Restart, End };
  Exit exit_requested() const { return exit_; }
  void request_restart() { exit_ = Exit::Restart; }
  void request_end() { exit_ = Exit::End; }
  // Runs every instance's game-end event; the owner calls it before destroying the engine.
  void run_game_end();
  std::uint64_t frame() const { return frame_; }

  // --- services ---
  Backend& backend() { return backend_; }
  Input& input() { return input_; }
  Draw& draw() { return draw_; }
  Audio& audio() { return audio_; }
  Dialogs& dialogs() { return dialogs_; }
  Log& log() { return log_; }
  const Clock& clock() const { return backend_.clock(); }
  Random& random() { return random_; }
  Net& net() { return net_; }
  System& system() { return system_; }
  Ads& ads() { return ads_; }
  Joystick& joystick() { return joystick_; }
  const Assets& assets() const { return assets_; }
  const KindRegistry& kinds() const { return catalog_.kinds; }
  const ScriptTable& scripts() const { return catalog_.scripts; }

  // --- instances ---
  Instance* create(KindId kind, double x, double y);  // nullptr when the number names no kind
  template <class T>
  T* create_as(KindId kind, double x, double y) {
    return dynamic_cast<T*>(create(kind, x, y));
  }
  Instance* find(InstanceHandle h) const;  // nullptr for a stale or empty handle
  template <class T>
  T* find_as(InstanceHandle h) const {
    return dynamic_cast<T*>(find(h));
  }
  int count(KindId kind) const;  // live instances of the kind or its descendants
  bool exists(KindId kind) const { return count(kind) > 0; }
  Instance* first(KindId kind) const;
  // The live instances of a kind (or its descendants) at the time of the call, in creation order.
  std::vector<Instance*> all(KindId kind) const;
  void destroy_all(KindId kind);
  // Runs user event n on an instance.
  void user_event(Instance& inst, int n);
  // The instance that receives a socket's network events.
  void set_socket_owner(SocketId s, InstanceHandle owner);

  // --- contact queries (precise, convex shapes; shapes that only abut do not touch) ---
  // Rectangle and line queries include their end pixels.
  Instance* collision_rectangle(Rect r, KindId kind, const Instance* notme = nullptr) const;
  Instance* collision_line(Vec2 a, Vec2 b, KindId kind, const Instance* notme = nullptr) const;
  Instance* collision_point(Vec2 p, KindId kind, const Instance* notme = nullptr) const;
  Instance* collision_circle(Vec2 c, double r, KindId kind, const Instance* notme = nullptr) const;
  // `self`'s shape as if it stood at (x, y).
  Instance* instance_place(const Instance& self, double x, double y, KindId kind) const;
  bool place_free(const Instance& self, double x, double y) const;  // no solid instance there
  // Moves `self` along `direction` in steps of one pixel until it touches no solid instance, at
  // most `max_distance` pixels.
  void move_outside_solid(Instance& self, double direction, double max_distance);
  // Reverses the motion off what `self` touches (all instances, or only solid ones).
  void move_bounce(Instance& self, bool solid_only);

  // --- rooms ---
  Room& room() { return room_; }
  const Room& room() const { return room_; }
  void goto_room(RoomId id);  // at the end of the frame
  void goto_next_room();
  void restart_room();
  bool room_exists(RoomId id) const { return assets_.room(id) != nullptr; }
  // The mouse in room coordinates of view 0 (or of the room without views).
  Vec2 mouse_room() const;
  Vec2 touch_room(int device) const;
  // What is drawn over the room and takes the pointer itself (the service's windows): whether a
  // point of the room lies on it. The instances beneath see neither the pointer there nor a
  // press that began there, with its hold and release.
  void set_pointer_cover(std::function<bool(Vec2)> covers) { pointer_cover_ = std::move(covers); }
  // Whether this frame's pointer belongs to what is drawn over the room.
  bool pointer_covered() const { return pointer_on_cover_ || press_on_cover_; }

  // --- effects ---
  // A one-shot burst of small particles in a colour (size 0 small, 1 medium, 2 large).
  void particle_burst(double x, double y, int size, Colour colour);

  bool phone() const { return config_.phone; }
  OsType os_type() const { return system_.os_type(); }

 private:
  friend class Instance;
  class HandlerScope;
  void destroy_instance(Instance& inst);
  void enter_room(RoomId id, bool first);
  void run_async_events();
  void run_timers();
  void run_keys();
  void run_mouse();
  void run_motion();
  void run_animation();
  void run_outside_room();
  void run_contacts();
  void update_views();
  void draw_frame();
  void draw_world(const Rect& area);
  void draw_backgrounds(const Rect& area, bool foreground);
  // True when every view that is drawn, or one view over the whole picture, is covered by an
  // opaque background layer: the room's colour under it would never show.
  bool backgrounds_cover_picture();
  bool background_covers(const Rect& area);
  void update_particles();
  void draw_particles();
  Instance* touching(const ConvexShape& shape, KindId kind, const Instance* notme,
                     bool solid_only) const;
  bool steps_now(const Instance& inst) const;
  Vec2 gui_to_room(Vec2 m) const;

  Backend& backend_;
  Assets& assets_;
  GameCatalog& catalog_;
  EngineConfig config_;
  std::unique_ptr<detail::World> world_;
  Input input_;
  Draw draw_;
  Audio audio_;
  Dialogs dialogs_;
  Log log_;
  Random random_;
  Net net_;
  System system_;
  Ads ads_;
  Joystick joystick_;
  Room room_;
  std::uint64_t frame_ = 0;
  Exit exit_ = Exit::None;
  std::optional<RoomId> pending_room_;
  std::unordered_map<SocketId, InstanceHandle> socket_owners_;
  std::vector<detail::Particle> particles_;
  std::function<bool(Vec2)> pointer_cover_;
  bool pointer_on_cover_ = false;  // this frame's pointer
  bool press_on_cover_ = false;    // the left press held, or released this frame, began there
};

}  // namespace cf
