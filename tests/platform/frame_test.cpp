/*
 * Drives the engine a frame at a time and checks what a frame does to its instances: the order of
 * its phases, timers, creation and destruction, motion, animation and leaving the room. Traced
 * instances append "name:event" entries to the game's shared trace, and a test compares the whole
 * trace or the part that only() picks out. Other checks set fields between frames and read them
 * back after the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "test_game.h"

namespace cf::test {
namespace {

// Keeps the order of the entries. rfind from position 0 can match only at the very start, so this
// tests for a prefix and does not search the whole entry.
Trace only(const Trace& t, const std::string& prefix) {
  Trace out;
  std::copy_if(t.begin(), t.end(), std::back_inserter(out),
               [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  return out;
}

InputEvent key(InputEvent::Type type, Key k) {
  InputEvent e;
  e.type = type;
  e.key = k;
  return e;
}

TEST(Frame, PhasesRunOverEveryInstanceInOrder) {
  TestGame game;
  game.start();
  Traced* a = game.make(kTracer, 100, 100, "a");
  Traced* b = game.make(kTracer, 300, 100, "b");
  a->timer[2] = 1;
  b->timer[2] = 1;
  a->depth = -5;  // drawn after b
  game.backend.script(1, key(InputEvent::Type::KeyDown, Key::A));
  game.frames(1);
  // Each phase finishes with both instances before the next begins, and held comes before pressed
  // even for a key that went down in this frame. Timers, keys and steps go in creation order; draw
  // and gui go by depth, so b comes first there.
  const Trace expected = {"a:timer2",    "b:timer2",    "a:held65", "b:held65",
                          "a:pressed65", "b:pressed65", "a:step",   "b:step",
                          "b:draw",      "a:draw",      "b:gui",    "a:gui"};
  EXPECT_EQ(game.trace, expected);
}

TEST(Frame, TimersCountDownAndRunAtZero) {
  TestGame game;
  game.start();
  Traced* a = game.make(kTracer, 0, 0, "a");
  // Two frames bring it to 1; the third brings it to 0 and runs it.
  a->timer[0] = 3;
  a->timer[1] = 0;  // a timer set to 0 never runs
  game.frames(2);
  EXPECT_TRUE(only(game.trace, "a:timer").empty());
  game.frames(1);
  EXPECT_EQ(only(game.trace, "a:timer"), Trace{"a:timer0"});
  // Having run, the timer rests at -1, so the three further frames add no second entry.
  EXPECT_EQ(a->timer[0], -1);
  game.frames(3);
  EXPECT_EQ(only(game.trace, "a:timer").size(), 1u);
}

TEST(Frame, CreatedDuringAFrameIsFoundAtOnceButStepsInTheNext) {
  TestGame game;
  game.start();
  Traced* maker = game.make(kTracer, 0, 0, "maker");
  InstanceHandle made;
  bool found_in_same_frame = false;
  maker->step = [&](Traced& self) {
    // The step runs again in the second frame; without this check it would make another child.
    if (made.valid()) return;
    Instance* child = self.engine().create(kTracer, 500, 500);
    auto* t = dynamic_cast<Traced*>(child);
    t->trace = &game.trace;
    t->name = "child";
    // Would run in this very frame if the child's timers were already counted; the trace shows it
    // one frame later.
    t->timer[0] = 1;
    made = child->handle();
    found_in_same_frame = self.engine().collision_point({500, 500}, kTracer) == child;
  };
  game.frames(1);
  EXPECT_TRUE(found_in_same_frame);
  // Drawn in its first frame, but no step, timer or input yet.
  EXPECT_EQ(only(game.trace, "child:"), (Trace{"child:draw", "child:gui"}));
  game.trace.clear();
  game.frames(1);
  EXPECT_EQ(only(game.trace, "child:"),
            (Trace{"child:timer0", "child:step", "child:draw", "child:gui"}));
}

TEST(Frame, DestroyedInstancesLeaveQueriesAtOnceAndHandlesGoStale) {
  TestGame game;
  game.start();
  Traced* victim = game.make(kFloor, 200, 200, "victim");
  // Taken while the victim lives: after the destroy only the handle may be used to ask for it.
  InstanceHandle old = victim->handle();
  Traced* killer = game.make(kTracer, 0, 0, "killer");
  bool gone_at_once = false;
  killer->step = [&](Traced& self) {
    if (Instance* v = self.engine().find(old)) {
      v->destroy();
      gone_at_once = self.engine().collision_point({200, 200}, kFloor) == nullptr &&
                     self.engine().count(kFloor) == 0 && self.engine().find(old) == nullptr;
    }
  };
  game.frames(1);
  EXPECT_TRUE(gone_at_once);
  EXPECT_EQ(only(game.trace, "victim:destroy").size(), 1u);
  // The slot is reused by the next instance; the old handle still finds nothing.
  Instance* next = game.engine->create(kFloor, 10, 10);
  EXPECT_EQ(next->handle().slot, old.slot);
  // Same slot, yet not found: a handle must carry more than its slot to tell the old instance from
  // the new one.
  EXPECT_EQ(game.engine->find(old), nullptr);
  EXPECT_EQ(game.engine->find(next->handle()), next);
  EXPECT_EQ(game.engine->find(InstanceHandle{}), nullptr);
}

TEST(Frame, MotionGravityFrictionAndPreviousPosition) {
  TestGame game;
  game.start();
  Traced* p = game.make(kTracer, 100, 100, "p");
  p->motion.set_motion(0, 10);
  p->friction = 1;
  game.frames(1);
  // Friction is taken off before the move: 10 - 1 = 9, so x goes from 100 to 109.
  EXPECT_DOUBLE_EQ(p->x, 109);
  EXPECT_DOUBLE_EQ(p->xprevious, 100);
  p->friction = 0;
  // Drops the speed of 9 left from the first part, so that only gravity moves the instance from
  // here on.
  p->motion.set_speed(0);
  p->gravity = 2;
  game.frames(2);
  EXPECT_DOUBLE_EQ(p->y, 106);  // 2, then 4
  // y grows downwards while angles turn anticlockwise, so falling is 270.
  EXPECT_DOUBLE_EQ(p->motion.direction(), 270);
  // The direction stays while the speed is 0.
  Motion m;
  m.set_direction(123);
  m.set_speed(0);
  m.set_hspeed(0);
  // A zero vector has no angle of its own; working the direction out again from it would lose the
  // 123.
  EXPECT_DOUBLE_EQ(m.direction(), 123);
}

TEST(Frame, AnimationEndAndOutsideRoom) {
  TestGame game;
  game.start();
  Traced* p = game.make(kTracer, 100, 100, "p");
  p->sprite = kAnimated;  // 4 frames of 16x16
  p->image_speed = 1;
  // Three steps of 1 reach index 3, the last image; the fourth passes the end, wraps to 0 and
  // reports it.
  game.frames(3);
  EXPECT_TRUE(only(game.trace, "p:animation_end").empty());
  game.frames(1);
  EXPECT_EQ(only(game.trace, "p:animation_end").size(), 1u);
  EXPECT_DOUBLE_EQ(p->image_index, 0);
  p->x = -7;  // one pixel column still inside
  game.frames(1);
  EXPECT_TRUE(only(game.trace, "p:outside").empty());
  p = game.engine->find_as<Traced>(p->handle());
  // One further left than the position that still showed a column, so nothing of the sprite is in
  // the room any more.
  p->x = -8;
  game.frames(2);
  // The event is not sent once on leaving but in each frame spent outside: two frames, two
  // entries.
  EXPECT_EQ(only(game.trace, "p:outside").size(), 2u);
}

TEST(Frame, InvisibleInstancesAreNotDrawn) {
  TestGame game;
  game.start();
  Traced* p = game.make(kTracer, 100, 100, "p");
  p->visible = false;
  game.frames(1);
  EXPECT_TRUE(only(game.trace, "p:draw").empty());
  EXPECT_TRUE(only(game.trace, "p:gui").empty());
}

TEST(Frame, NumbersThatNameNothingDoNothing) {
  TestGame game;
  game.start();
  EXPECT_EQ(game.engine->create(KindId(999), 0, 0), nullptr);
  EXPECT_EQ(game.engine->create(KindId(-1), 0, 0), nullptr);
  Instance* i = game.engine->create(kIdle, 50, 50);
  i->sprite = SpriteId(77);
  game.engine->audio().play(SoundId(5), 1, false);
  game.engine->draw().sprite(SpriteId(77), 0, 0, 0);
  // The instance with the unknown sprite goes through whole frames here, drawing included.
  game.frames(2);
  EXPECT_TRUE(game.engine->audio().recorded().empty());
  EXPECT_FALSE(game.engine->room_exists(RoomId(42)));
  game.engine->goto_room(RoomId(42));
  game.frames(1);
  // The request for an unknown room is dropped, and the game stays where it was.
  EXPECT_EQ(game.engine->room().id, kRoomA);
}

}  // namespace
}  // namespace cf::test
