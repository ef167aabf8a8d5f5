// The shipped match room played through the controls alone: a cube crosses it both ways, and a
// drop anywhere comes to rest on top of something.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/common/kinds.h"
#include "hub.h"

namespace cf::test {
namespace {

using match::Cube;

constexpr double kWestEnd = 60;  // where the finds at the room's two ends stand
constexpr double kEastEnd = 19150;

Rect body_of(const Instance& i, double half) {
  return {i.x - half, i.y - half, i.x + half - 1, i.y + half - 1};
}

// A player's way across: hold the direction and jump over a spike ahead; against an obstacle
// jump, and when that fails, back off a little further each time and jump with a run-up.
class Walker {
 public:
  explicit Walker(Hub& hub) : hub_(hub), c_(hub[0]) {}

  Cube& cube() { return *c_.cube(); }

  // True once the cube's centre has passed `target`, alive.
  bool to(double target) {
    const int dir = cube().x < target ? 1 : -1;
    const Key fwd = dir > 0 ? Key::D : Key::A;
    const Key back = dir > 0 ? Key::A : Key::D;
    double best = cube().x;
    int stale = 0;
    int tries = 0;
    c_.key_down(fwd);
    while (stale < kPatience && !cube().st.die && dir * (cube().x - target) < 0) {
      const double before = cube().x;
      frame();
      if (dir * (cube().x - best) > 0) {
        best = cube().x;
        stale = 0;
        tries = 0;
      } else {
        ++stale;
      }
      if (cube().st.jump != 1) continue;
      const bool blocked = cube().x == before;
      if (!blocked && !spike_ahead(dir)) continue;
      if (blocked && tries > 0) {
        c_.key_up(fwd);
        c_.key_down(back);
        for (int i = 0; i < 3 * tries && cube().st.jump == 1; ++i)
          frame();
        c_.key_up(back);
        c_.key_down(fwd);
      }
      if (blocked) tries = tries % 4 + 1;
      c_.key_down(Key::W);
      frame();
      c_.key_up(Key::W);
    }
    c_.key_up(fwd);
    frame();
    return dir * (cube().x - target) >= 0 && !cube().st.die;
  }

 private:
  static constexpr int kPatience = 240;  // frames without progress that count as stuck
  void frame() { hub_.frames(1); }
  bool spike_ahead(int dir) {
    const double x = cube().x, y = cube().y;
    const Rect ahead = dir > 0 ? Rect{x + 24, y, x + 72, y + 23} : Rect{x - 72, y, x - 24, y + 23};
    return c_.engine().collision_rectangle(ahead, kinds::spike) != nullptr;
  }

  Hub& hub_;
  Client& c_;
};

void press(Hub& hub, Key k) {
  hub[0].key_down(k);
  hub.frames(1);
  hub[0].key_up(k);
  hub.frames(1);
}

TEST(MatchRoom, ACubeDroppedAtTheWestEndCrossesToTheEastEnd) {
  Hub hub(1, Hub::shipped_assets());
  press(hub, Key::Space);
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.jump == 1; }, 300));
  Walker w(hub);
  ASSERT_TRUE(w.to(kWestEnd)) << w.cube().x;
  EXPECT_TRUE(w.to(kEastEnd)) << "stuck at " << w.cube().x << ", " << w.cube().y;
}

TEST(MatchRoom, ACubeDroppedAtTheEastEndCrossesToTheWestEnd) {
  Hub hub(1, Hub::shipped_assets());
  // Nobody presses Space: the ship drops the cube before it leaves the room.
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.ship == 0; }, 2000));
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.jump == 1; }, 300));
  Walker w(hub);
  ASSERT_TRUE(w.to(kEastEnd)) << w.cube().x;
  EXPECT_TRUE(w.to(kWestEnd)) << "stuck at " << w.cube().x << ", " << w.cube().y;
}

// Puts the cube back aboard with the ship over `x`, as at the start of a match, and jumps.
void drop_at(Hub& hub, double x) {
  Cube& cube = *hub[0].cube();
  Instance& ship = *hub[0].engine().first(kinds::drop_ship);
  ship.x = x;
  ship.motion.set_hspeed(0);
  cube.st = match::CubeState{};
  cube.motion.set_speed(0);
  hub.frames(1);
  press(hub, Key::Space);
}

// Drops at every `step`-th point of the 48-pixel grid from `first`; what went wrong, by x.
std::vector<std::string> drops(int first, int step) {
  std::vector<std::string> bad;
  Hub hub(1, Hub::shipped_assets());
  Engine& e = hub[0].engine();
  // The drops outlast a match, and the storm would end them.
  e.destroy_all(kinds::storml);
  e.destroy_all(kinds::stormr);
  for (int i = first; i * 48 < e.room().width; i += step) {
    const double x = i * 48 + 24;
    const std::string at = std::to_string(static_cast<int>(x)) + ": ";
    drop_at(hub, x);
    Cube& cube = *hub[0].cube();
    auto pad = [&] { return e.collision_rectangle(body_of(cube, 24), kinds::jump_pad, &cube); };
    if (cube.st.ship != 0 || !hub.until([&] { return cube.st.jump == 1 || pad(); }, 400)) {
      bad.push_back(at + "never lands");
      continue;
    }
    // A pad throws the cube up for as long as it lands there; the pad itself must stand.
    if (const Instance* p = pad()) {
      if (e.collision_rectangle({p->x - 24, p->y + 8, p->x + 23, p->y + 9}, kinds::floor) ==
          nullptr)
        bad.push_back(at + "a pad in the air");
      continue;
    }
    bool on = false;
    for (const KindId k : {kinds::floor, kinds::ramp1, kinds::ramp2}) {
      if (e.collision_rectangle({cube.x - 24, cube.y + 24, cube.x + 23, cube.y + 26}, k, &cube))
        on = true;
      if (e.collision_rectangle(body_of(cube, 23), k, &cube))
        bad.push_back(at + "inside " + std::string(kinds::name_of(k)));
    }
    if (!on) bad.push_back(at + "on nothing");
    const double y = cube.y;
    hub.frames(2);
    if (cube.y != y) bad.push_back(at + "does not stay");
  }
  return bad;
}

TEST(MatchRoom, ADropAtEveryFortyEightPixelsComesToRestOnTopOfSomething) {
  // Eight rooms side by side share the 400 drops, each taking every eighth.
  constexpr int kRooms = 8;
  std::vector<std::vector<std::string>> bad(kRooms);
  std::vector<std::thread> rooms;
  for (int r = 0; r < kRooms; ++r)
    rooms.emplace_back([&bad, r] { bad[static_cast<std::size_t>(r)] = drops(r, kRooms); });
  for (std::thread& t : rooms)
    t.join();
  for (const auto& list : bad)
    for (const std::string& b : list)
      ADD_FAILURE() << b;
}

}  // namespace
}  // namespace cf::test
