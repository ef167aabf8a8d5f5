// The shipped match room played through the controls alone: a cube crosses it both ways and
// reaches every hidden find, and a drop anywhere comes to rest on top of something.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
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

  // True once the cube's centre has passed `target`, alive. With `leap`, the cube also jumps
  // from every edge it would walk off, which takes it up a flight of platforms.
  bool to(double target, bool leap = false) {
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
      if (!blocked && !spike_ahead(dir) && !(leap && edge_ahead(dir))) continue;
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

  // Walks to a few places around `box` and hops toward it from each until the cube touches it.
  bool reach(const Rect& box) {
    watch_ = box;
    met_ = false;
    const double fx = (box.x1 + box.x2) / 2;
    for (int k : {0, 1, -1, 2, -2, 3, -3, 4, -4}) {
      to(fx + 48 * k);
      for (int hop = 0; hop < 3 && !met_ && !cube().st.die; ++hop)
        hop_toward(fx);
      if (met_) break;
    }
    for (int pass = 0; pass < 2 && !met_; ++pass) {
      to(fx - 1200);
      to(fx + 480, true);
    }
    watch_.reset();
    return met_;
  }

 private:
  void hop_toward(double fx) {
    const double d = fx - cube().x;
    const Key k = d > 0 ? Key::D : Key::A;
    const bool steer = std::abs(d) > 8;
    if (steer) c_.key_down(k);
    c_.key_down(Key::W);
    frame();
    c_.key_up(Key::W);
    for (int i = 0; i < 60 && !met_ && cube().st.jump != 1; ++i) {
      frame();
      if (steer && std::abs(fx - cube().x) < 8) c_.key_up(k);
    }
    c_.key_up(k);
    frame();
  }

  static constexpr int kPatience = 240;  // frames without progress that count as stuck
  void frame() {
    hub_.frames(1);
    if (watch_) {
      const Rect b = body_of(cube(), 24);
      met_ = met_ ||
             (b.x1 <= watch_->x2 && watch_->x1 <= b.x2 && b.y1 <= watch_->y2 && watch_->y1 <= b.y2);
    }
  }
  bool edge_ahead(int dir) {
    const double x = cube().x + dir * 32, y = cube().y;
    const Rect below{x - 8, y + 24, x + 8, y + 30};
    for (const KindId k : {kinds::floor, kinds::ramp1, kinds::ramp2})
      if (c_.engine().collision_rectangle(below, k, &cube()) != nullptr) return false;
    return true;
  }
  bool spike_ahead(int dir) {
    const double x = cube().x, y = cube().y;
    const Rect ahead = dir > 0 ? Rect{x + 24, y, x + 72, y + 23} : Rect{x - 72, y, x - 24, y + 23};
    return c_.engine().collision_rectangle(ahead, kinds::spike) != nullptr;
  }

  Hub& hub_;
  Client& c_;
  std::optional<Rect> watch_;  // a hidden find being looked for
  bool met_ = false;
};

// Nobody watches these games: the picture and the drifting sky cost time and change nothing.
void unwatched(Engine& e) {
  for (const KindId k :
       {kinds::clouder, kinds::cloud, kinds::cloud2, kinds::cloud3, kinds::sun, kinds::moon})
    e.destroy_all(k);
  e.room().views[0].visible = false;
}

void press(Hub& hub, Key k) {
  hub[0].key_down(k);
  hub.frames(1);
  hub[0].key_up(k);
  hub.frames(1);
}

TEST(MatchRoom, ACubeDroppedAtTheWestEndCrossesToTheEastEnd) {
  Hub hub(1, Hub::shipped_assets());
  unwatched(hub[0].engine());
  press(hub, Key::Space);
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.jump == 1; }, 300));
  Walker w(hub);
  ASSERT_TRUE(w.to(kWestEnd)) << w.cube().x;
  EXPECT_TRUE(w.to(kEastEnd)) << "stuck at " << w.cube().x << ", " << w.cube().y;
}

TEST(MatchRoom, ACubeDroppedAtTheEastEndCrossesToTheWestEnd) {
  Hub hub(1, Hub::shipped_assets());
  unwatched(hub[0].engine());
  // Nobody presses Space: the ship drops the cube before it leaves the room.
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.ship == 0; }, 2000));
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.jump == 1; }, 300));
  Walker w(hub);
  ASSERT_TRUE(w.to(kEastEnd)) << w.cube().x;
  EXPECT_TRUE(w.to(kWestEnd)) << "stuck at " << w.cube().x << ", " << w.cube().y;
}

TEST(MatchRoom, EveryHiddenFindCanBeReachedWithTheKeys) {
  Hub hub(1, Hub::shipped_assets());
  Engine& e = hub[0].engine();
  unwatched(e);
  // The search outlasts the storm's first rest.
  e.destroy_all(kinds::storml);
  e.destroy_all(kinds::stormr);
  std::vector<std::pair<Rect, std::string>> finds;
  for (int i = 0; i < kinds::kCollectibleCount; ++i)
    for (const auto& [k, name] : {std::pair{kinds::tumbra_pickup(i), "tumbra_pickup"},
                                  std::pair{kinds::gem_pickup(i), "gem_pickup"}})
      for (const Instance* f : e.all(k))
        finds.emplace_back(body_of(*f, 16), name + std::to_string(i + 1));
  ASSERT_EQ(finds.size(), 2u * kinds::kCollectibleCount);
  std::sort(finds.begin(), finds.end(),
            [](const auto& a, const auto& b) { return a.first.x1 < b.first.x1; });
  press(hub, Key::Space);
  ASSERT_TRUE(hub.until([&] { return hub[0].cube()->st.jump == 1; }, 300));
  Walker w(hub);
  for (const auto& [box, name] : finds)
    EXPECT_TRUE(w.reach(box)) << name << " at " << box.x1 + 16 << ", " << box.y1 + 16
                              << ": the cube ends at " << w.cube().x << ", " << w.cube().y;
}

// Puts the cube back aboard at (x, y), as at the start of a match, and jumps.
void drop_at(Hub& hub, double x, double y) {
  Cube& cube = *hub[0].cube();
  cube.st = match::CubeState{};
  cube.x = x;
  cube.y = y;
  cube.motion.set_speed(0);
  hub.frames(1);
  press(hub, Key::Space);
}

// Drops at every `step`-th point of the 48-pixel grid from `first`; what went wrong, by x.
std::vector<std::string> drops(int first, int step) {
  std::vector<std::string> bad;
  Hub hub(1, Hub::shipped_assets());
  Engine& e = hub[0].engine();
  unwatched(e);
  // The cube is put back at the ship's height for every drop. Left out: the ship itself with its
  // trail, and the storm that would end the drops long before the last.
  const double ship_y = e.first(kinds::drop_ship)->y;
  for (const KindId k : {kinds::drop_ship, kinds::particle, kinds::storml, kinds::stormr})
    e.destroy_all(k);
  for (int i = first; i * 48 < e.room().width; i += step) {
    const double x = i * 48 + 24;
    const std::string at = std::to_string(static_cast<int>(x)) + ": ";
    drop_at(hub, x, ship_y);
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
