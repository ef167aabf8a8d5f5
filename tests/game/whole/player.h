#pragma once
// One headless game of a whole-game run, over its own backend and saves, with input scripted
// as a player gives it: clicks and typing.
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "game/common/front_kinds.h"
#include "game/game.h"
#include "platform/headless/headless_backend.h"

namespace cf::test {

struct Player {
  std::filesystem::path saves;
  HeadlessBackend backend;
  std::unique_ptr<Game> game;
  GameOptions options;

  Engine& engine() { return game->engine(); }
  RoomId room() { return engine().room().id; }
  void at(double x, double y, InputEvent::Type t) {
    InputEvent e;
    e.type = t;
    e.position = {x, y};
    backend.script(engine().frame() + 1, e);
  }
  // A press on one frame and the release on the next.
  void click(double x, double y) {
    at(x, y, InputEvent::Type::MouseMove);
    at(x, y, InputEvent::Type::MouseDown);
    InputEvent up;
    up.type = InputEvent::Type::MouseUp;
    up.position = {x, y};
    backend.script(engine().frame() + 2, up);
  }
  // A key down on one frame and up on the next, with no character.
  void key(Key k) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = k;
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    backend.script(engine().frame() + 1, down);
    backend.script(engine().frame() + 2, up);
  }
  // A press, a move of the held button by (dx, dy) and the release, a frame apart.
  void drag(double x, double y, double dx, double dy) {
    at(x, y, InputEvent::Type::MouseMove);
    at(x, y, InputEvent::Type::MouseDown);
    const std::uint64_t f = engine().frame();
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.position = {x + dx, y + dy};
    backend.script(f + 2, move);
    InputEvent up = move;
    up.type = InputEvent::Type::MouseUp;
    backend.script(f + 3, up);
  }
  // One key a frame, each with its character.
  void type(const std::string& text) {
    std::uint64_t f = engine().frame() + 1;
    for (char ch : text) {
      InputEvent down;
      down.type = InputEvent::Type::KeyDown;
      down.key = ch == ' ' ? Key::Space : static_cast<Key>(std::toupper(ch));
      if (ch >= '0' && ch <= '9') down.key = static_cast<Key>(ch);
      InputEvent t;
      t.type = InputEvent::Type::Text;
      t.text = std::string(1, ch);
      InputEvent up = down;
      up.type = InputEvent::Type::KeyUp;
      backend.script(f, down);
      backend.script(f, t);
      backend.script(f + 1, up);
      f += 2;
    }
  }
  Instance* first(std::string_view kind) { return engine().first(front_kinds::id_of(kind)); }
};

}  // namespace cf::test
