// What is drawn over the room takes the pointer there: the instances beneath see neither the
// pointer nor a press that began on it, with its hold and release.
#include <gtest/gtest.h>

#include "test_game.h"

namespace cf::test {
namespace {

// One frame of input: the pointer moves to x (y 100), then the left button or the wheel acts.
struct PointerFrame {
  double x;
  enum class Act { None, Down, Up, Wheel } act = Act::None;
};

struct Case {
  const char* what;
  std::vector<PointerFrame> frames;
  Trace seen;
};

TEST(PointerCover, InstancesBeneathSeeNothingOfThePointerOrOfAPressThatBeganOnIt) {
  using A = PointerFrame::Act;
  // The cover lies left of x 110; the instance's block spans x 106 to 154 and y 76 to 124.
  constexpr double kCovered = 108, kBeside = 140;
  const Case cases[] = {
      {"press and release on the cover", {{kCovered, A::Down}, {kCovered, A::Up}}, {}},
      {"press on the cover, release beside it",
       {{kCovered, A::Down}, {kBeside}, {kBeside, A::Up}},
       {"p:enter"}},
      {"press beside the cover, release on it",
       {{kBeside, A::Down}, {kCovered}, {kCovered, A::Up}},
       {"p:enter", "p:held", "p:pressed", "p:global held", "p:global pressed", "p:leave",
        "p:global held", "p:global released"}},
      {"the wheel on the cover, then beside it",
       {{kCovered, A::Wheel}, {kBeside, A::Wheel}},
       {"p:enter", "p:wheel up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame game;
    game.start();
    game.engine->set_pointer_cover([](Vec2 m) { return m.x < 110; });
    game.make(kPointed, 130, 100, "p");
    game.frames(1);
    game.trace.clear();
    for (const PointerFrame& f : c.frames) {
      const std::uint64_t at = game.engine->frame() + 1;
      InputEvent move;
      move.type = InputEvent::Type::MouseMove;
      move.position = {f.x, 100};
      game.backend.script(at, move);
      if (f.act != A::None) {
        InputEvent e = move;
        e.type = f.act == A::Down ? InputEvent::Type::MouseDown
                 : f.act == A::Up ? InputEvent::Type::MouseUp
                                  : InputEvent::Type::Wheel;
        e.wheel = 1;
        game.backend.script(at, e);
      }
      game.frames(1);
    }
    Trace mouse;
    for (const std::string& t : game.trace)
      if (t != "p:step" && t != "p:draw" && t != "p:gui") mouse.push_back(t);
    EXPECT_EQ(mouse, c.seen);
  }
}

}  // namespace
}  // namespace cf::test
