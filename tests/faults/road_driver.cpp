/*
 * Plays the game through scripted input, one frame per call of step, and writes what goes wrong to
 * a log. Each step picks its input by the current room, runs the frame, collects new dialogs, and
 * replaces a game that threw or asked to exit. Choices and game seeds come from one generator, so
 * an added or removed draw shifts every later one.
 */
#include "road_driver.h"

#include <array>

#include "game/common/kinds.h"
#include "test_paths.h"

namespace cf::test {
namespace {

constexpr std::array kMatchKeys{Key::A,  Key::D,    Key::W,    Key::Space, Key::Up,   Key::P,
                                Key::R,  Key::Num1, Key::Num2, Key::Num3,  Key::Num4, Key::F1,
                                Key::F2, Key::F3,   Key::Q,    Key::X};

const char* dialog_kind(DialogKind k) {
  switch (k) {
    case DialogKind::Error:
      return "error";
    case DialogKind::FatalError:
      return "fatal error";
    default:
      return "message";
  }
}

// Scales a room position by the first view: a point halfway across the view lands at half of
// kPictureWidth. The view's area must not have zero width or height.
Vec2 to_picture(Engine& e, double x, double y) {
  const Rect& a = e.room().views[0].area;
  return {(x - a.x1) * kPictureWidth / a.width(), (y - a.y1) * kPictureHeight / a.height()};
}

}  // namespace

RoadDriver::RoadDriver(std::string name, const std::filesystem::path& saves, std::uint16_t port,
                       std::uint64_t seed)
    : name_(std::move(name)), rng_(seed) {
  p_.saves = saves;
  std::filesystem::create_directories(saves);
  p_.options.assets_root = cf::test::binary_dir() / "share" / "cubefall";
  p_.options.save_dir = saves;
  p_.options.service.port = port;
  p_.options.use_keyring = false;
  start_game();
}

void RoadDriver::start_game() {
  p_.options.seed = rng_();
  p_.game = std::make_unique<Game>(p_.backend, p_.options);
  // Matches no real room, so the next step sees a change of room and restarts room_ticks_ from 0.
  room_ = RoomId{-1};
  held_.clear();
  button_ = false;
}

bool RoadDriver::step(std::uint64_t tick, RoadLog& log) {
  const std::string who = name_ + " at tick " + std::to_string(tick) + ": ";
  const RoomId room = p_.room();
  if (room == rooms::rm_login) drive_login();
  if (room == rooms::rm_menus && go_play && room_ticks_ % 300 == 10) p_.click(640, 300);
  if (room == rooms::room0) drive_match(tick);

  Engine::Exit exit = Engine::Exit::None;
  try {
    p_.game->frame();
    exit = p_.game->exit_requested();
  } catch (const std::exception& e) {
    log.faults.push_back(who + "exception: " + e.what());
    exit = Engine::Exit::Restart;
  }
  const auto& dialogs = p_.backend.dialogs();
  // Runs after the catch too, so dialogs raised before an exception are still logged. The backend
  // outlives each game, hence dialogs_seen_ carries on across restarts.
  for (; dialogs_seen_ < dialogs.size(); ++dialogs_seen_) {
    const DialogRequest& r = dialogs[dialogs_seen_];
    const bool error = r.kind == DialogKind::Error || r.kind == DialogKind::FatalError;
    (error ? log.faults : log.messages)
        .push_back(who + dialog_kind(r.kind) + " \"" + r.text + "\"");
  }
  if (exit == Engine::Exit::End) log.faults.push_back(who + "the game ended");
  if (exit != Engine::Exit::None) {
    // Destroyed first, as start_game would otherwise build the new game while the old one still
    // holds the same backend.
    p_.game.reset();
    start_game();
    return true;
  }
  if (p_.room() != room_) {
    room_ = p_.room();
    room_ticks_ = 0;
  } else {
    ++room_ticks_;
  }
  return false;
}

// The form: the name field, the name, the login button; tried again while it stays.
void RoadDriver::drive_login() {
  // A remembered account logs in by itself.
  if (!log_in || std::filesystem::exists(p_.saves / "account.ini")) return;
  const std::uint64_t t = room_ticks_ % 900;
  if (t == 5) p_.click(640, 300);
  if (t == 10) p_.type(name_);
  // Later for longer names, two ticks a character: a name of four is clicked at 14 + 8 = 22.
  if (t == 14 + 2 * name_.size()) p_.click(640, 560);
}

void RoadDriver::press_quit() {
  Engine& e = p_.engine();
  if (Instance* b = e.first(kinds::return_button)) {
    const Vec2 at = to_picture(e, b->x + 20, b->y + 20);
    p_.click(at.x, at.y);
  }
}

void RoadDriver::drive_match(std::uint64_t tick) {
  if (tick >= quit_at) {
    press_quit();
    // Pressed again every 60 ticks while the match lasts: due at 1000, then at 1060.
    quit_at = tick + 60;
    return;
  }
  if (!random_play || room_ticks_ < 30) return;
  Engine& e = p_.engine();
  if (chance(0.12)) {
    InputEvent ev;
    ev.key = kMatchKeys[rng_() % kMatchKeys.size()];
    // A key that is picked toggles: it stays down until picked again.
    const bool up = held_.erase(ev.key) != 0;
    if (!up) held_.insert(ev.key);
    ev.type = up ? InputEvent::Type::KeyUp : InputEvent::Type::KeyDown;
    p_.backend.script(e.frame() + 1, ev);
  }
  const Instance* quit = e.first(kinds::return_button);
  const Vec2 q = quit != nullptr ? to_picture(e, quit->x, quit->y) : Vec2{-1000, -1000};
  if (chance(0.1)) {
    Vec2 m{unit_(rng_) * kPictureWidth, unit_(rng_) * kPictureHeight};
    // Half the time near the cube, where pieces can be built.
    if (const Instance* cube = e.first(kinds::cube); cube != nullptr && chance(0.5)) {
      m = to_picture(e, cube->x + unit_(rng_) * 300 - 150, cube->y + unit_(rng_) * 300 - 150);
    }
    // Keeps random moves off the quit button and the strip above it. With the button at (1000,
    // 20), a move to (1100, 50) goes to y = 180 or further down.
    if (m.x > q.x - 32 && m.x < q.x + 256 && m.y < q.y + 160) m.y = q.y + 160 + unit_(rng_) * 300;
    p_.at(m.x, m.y, InputEvent::Type::MouseMove);
  }
  if (chance(0.05)) {
    const Vec2 m = e.mouse_room();
    const Vec2 at = to_picture(e, m.x, m.y);
    button_ = !button_;
    p_.at(at.x, at.y, button_ ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp);
  }
}

}  // namespace cf::test
