#pragma once
// A small game for the engine's tests: a few kinds with centred 48x48 blocks, a trace of the
// events that ran, and a headless engine over them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"

namespace cf::test {

inline constexpr SpriteId kBlock{0};     // 48x48, origin at the centre, rectangle shape
inline constexpr SpriteId kBar{1};       // 96x16, origin at the centre
inline constexpr SpriteId kDisc{2};      // 32x32 ellipse, origin at the centre
inline constexpr SpriteId kAnimated{3};  // 4 frames of 16x16

inline constexpr KindId kFloor{1};
inline constexpr KindId kCube{2};
inline constexpr KindId kWall{3};      // counts as a floor
inline constexpr KindId kBullet{4};    // lists floors
inline constexpr KindId kTracer{5};    // records its events
inline constexpr KindId kGhost{6};     // a floor that refuses every contact
inline constexpr KindId kIdle{7};      // no events at all
inline constexpr KindId kHazard{8};    // a floor that lists cubes
inline constexpr KindId kSticker{9};   // idle, lists idle kinds
inline constexpr KindId kUpright{10};  // a bar whose shape does not turn
inline constexpr KindId kPointed{11};  // records its mouse events

inline constexpr RoomId kRoomA{0};
inline constexpr RoomId kRoomB{1};

// Every event an instance runs is written here as "name:event".
using Trace = std::vector<std::string>;

class Traced : public Instance {
 public:
  Trace* trace = nullptr;
  std::string name = "?";
  std::function<void(Traced&)> step;  // extra work in the step
  std::function<void(Traced&, Instance&)> contact;
  Traced() { image_speed = 0; }  // one-frame sprites would end their animation every frame

  void log(const std::string& e) {
    if (trace != nullptr) trace->push_back(name + ":" + e);
  }
  void on_create() override { log("create"); }
  void on_destroy() override { log("destroy"); }
  void on_timer(int i) override { log("timer" + std::to_string(i)); }
  void on_key_held(Key k) override { log("held" + std::to_string(static_cast<int>(k))); }
  void on_key_pressed(Key k) override { log("pressed" + std::to_string(static_cast<int>(k))); }
  void on_key_released(Key k) override { log("released" + std::to_string(static_cast<int>(k))); }
  void on_step() override {
    log("step");
    if (step) step(*this);
  }
  void on_contact(Instance& other) override {
    log("contact");
    if (contact) contact(*this, other);
  }
  void on_draw() override { log("draw"); }
  void on_draw_gui() override { log("gui"); }
  void on_animation_end() override { log("animation_end"); }
  void on_outside_room() override { log("outside"); }
  void on_room_start() override { log("room_start"); }
  void on_room_end() override { log("room_end"); }
  void on_network(SocketId, const NetworkEvent& e) override {
    log("network" + std::to_string(static_cast<int>(e.type)));
  }
  void on_dialog(const DialogResult& r) override {
    log("dialog" + std::to_string(r.id) + ":" + r.text);
  }
  void on_ad_event(const AdEvent& e) override {
    log(std::string("ad:") + (e.loaded ? "loaded" : "not loaded"));
  }
};

class Refuser final : public Traced {
 public:
  bool accepts_contact(const Instance&) const override { return false; }
};

class Plain final : public Instance {};

class Pointed final : public Traced {
 public:
  void on_mouse(MouseEvent e) override {
    static constexpr const char* kNames[] = {
        "pressed",     "released", "held",  "global pressed", "global released",
        "global held", "enter",    "leave", "wheel up",       "wheel down"};
    log(kNames[static_cast<int>(e)]);
  }
};

// Nothing per frame, only a contact rule.
class Sticker final : public Instance {
 public:
  int contacts = 0;
  void on_contact(Instance&) override { ++contacts; }
};

struct TestGame {
  std::filesystem::path root;
  Assets assets;
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  Trace trace;

  explicit TestGame(EngineConfig config = {});
  ~TestGame();
  // Writes a room map into the assets folder.
  void write_room(const std::string& name, const std::string& json);
  void start(RoomId room = kRoomA) { engine->start(room); }
  Traced* make(KindId kind, double x, double y, const std::string& name);
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      engine->run_frame();
  }
};

}  // namespace cf::test
