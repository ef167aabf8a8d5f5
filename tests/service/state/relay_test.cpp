// Two real clients, each in its own headless engine with its own sockets, through a relaying
// service on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "relay.h"
#include "service/controller.h"
#include "service/engine_host.h"
#include "service/net_link.h"
#include "state_fixture.h"

namespace cf::service::test {
namespace {

// Runs both engines and the relay from the test's own thread, so the two sides advance only when a
// test calls frame(). SetUp connects and logs in both sides and waits until each holds the other
// as a player and as an instance, which is the state the tests start from. A test then acts on one
// side, waits with frames_until for the effect on the other, and compares the engine's instances
// with what the client's tables hold. Effects need a varying number of frames to cross, so they
// are waited for and not expected after a fixed count.
constexpr RoomId kMatchRoom{1};

struct Side {
  std::filesystem::path root;
  Assets assets;
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<EngineHost> host;
  std::unique_ptr<NetLink> link;
  FakeWindows windows;
  std::unique_ptr<Client> client;

  explicit Side(std::uint16_t port)
      : root(std::filesystem::temp_directory_path() /
             ("cf-relay-" + std::to_string(std::random_device{}()))),
        assets(root) {
    std::filesystem::create_directories(root / "rooms");
    // The engine is started in room 0 below, so the definitions and their files must exist by
    // then. Each room is 40 * 32 = 1280 by 23 * 32 = 736 pixels, which holds all the positions the
    // tests use.
    for (const auto& [id, name] : {std::pair{0, "start"}, std::pair{1, "match"}}) {
      assets.add(RoomDef{RoomId(id), name});
      std::ofstream(root / "rooms" / (std::string(name) + ".json"))
          << R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})";
    }
    KindInfo controller;
    controller.id = KindId(kController);
    controller.name = "controller";
    controller.persistent = true;
    // This runs when the engine creates the controller, not here: client and link are still null
    // at this point and are dereferenced only inside the call. It also captures this, so a Side
    // must stay where it was built.
    controller.make = [this] {
      return std::make_unique<ServiceController>(*client, *link,
                                                 ControllerStart{true, 1, kOwn, kOther});
    };
    controller.events = handled_events<ServiceController>();
    catalog.kinds.add(std::move(controller));
    add<PlayerView>(kOwn, "own", false);
    add<PlayerView>(kOther, "other", false);
    // Only the two Synced kinds are marked as travelling; the players' own instances are not.
    add<Synced>(kShot, "shot", true);
    add<Synced>(kPiece, "piece", true);
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
    host = std::make_unique<EngineHost>(*engine, false);
    link = std::make_unique<NetLink>(*engine);
    ServiceSettings settings;
    settings.port = port;
    client = std::make_unique<Client>(ClientPorts{*host, *link, windows, engine.get()}, settings);
    engine->start(RoomId(0));
    // Comes last because making the controller needs both the client and the link.
    engine->create(KindId(kController), 0, 0);
  }
  ~Side() {
    // The client goes first, while the engine, host and link that its ports refer to still exist.
    client.reset();
    engine.reset();
    // With an error code remove_all reports a failed removal without throwing, which a destructor
    // must not do.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  template <class T>
  void add(KindId id, const char* name, bool travels) {
    KindInfo k;
    k.id = id;
    k.name = name;
    k.travels = travels;
    bind_class<T>(k);
    catalog.kinds.add(std::move(k));
  }
  // The cast gives null for an instance that is not a Synced, so this is for kShot and kPiece
  // only. The vector is the caller's own, so instances may be destroyed while looping over it.
  std::vector<Synced*> all(KindId kind) {
    std::vector<Synced*> out;
    for (Instance* i : engine->all(kind))
      out.push_back(dynamic_cast<Synced*>(i));
    return out;
  }
};

struct TwoClients : ::testing::Test {
  // Declared before the sides because their initialisers ask it for its port; it is also destroyed
  // after them.
  Relay relay;
  Side a{relay.port()};
  Side b{relay.port()};

  // The relay is polled after both engines, so what a side writes in this frame reaches the other
  // in the next one at the earliest.
  void frame() {
    a.engine->run_frame();
    b.engine->run_frame();
    relay.poll();
  }
  // Runs a frame before the first check, so even a condition that already holds costs one. Giving
  // up takes 2000 frames with 200 microseconds of sleep after each, at least 0.4 seconds in all.
  bool frames_until(const std::function<bool()>& done) {
    for (int i = 0; i < 2000; ++i) {
      frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests need not check for a
    // missing connection or player.
    ASSERT_TRUE(frames_until(
        [&] { return a.client->connection.connected() && b.client->connection.connected(); }));
    for (Side* s : {&a, &b}) {
      s->client->login.orv_login_set_username(s == &a ? "alpha" : "beta");
      s->client->login.orv_login_execute(-1);
    }
    // The client's player list and the engine's instances are both waited for, since tests go on
    // to use the kOther instance directly.
    ASSERT_TRUE(frames_until([&] {
      return a.client->others.orv_other_count() == 1 && b.client->others.orv_other_count() == 1 &&
             a.engine->count(kOther) == 1 && b.engine->count(kOther) == 1;
    }));
  }
  PlayerId id_a() const { return relay.id_of(0); }
  PlayerId id_b() const { return relay.id_of(1); }
};

TEST_F(TwoClients, VariablesAndPositionsReachTheOtherSideWithTheSkipRule) {
  EXPECT_EQ(a.client->self.orv_self_playerid(), id_a());
  EXPECT_EQ(a.engine->room().id, kMatchRoom);
  a.client->self.orv_self_set("hp", 7);
  a.client->self.orv_self_set("tag", "red");
  // Each set may go out in a write of its own, so the two can arrive a frame apart.
  ASSERT_TRUE(frames_until([&] {
    return b.client->others.orv_other_get(id_a(), "hp") == Value(7) &&
           b.client->others.orv_other_get(id_a(), "tag") == Value("red");
  }));

  // A cube moving steadily sends its position only every fourth step.
  Instance* cube = a.engine->create(kOwn, 100, 200);
  cube->motion.set_motion(0, 4);
  // Frames right after the creation are left out of the count below, which is about steady
  // movement only.
  for (int i = 0; i < 4; ++i)
    frame();
  // Adds up the frames with ids 190 to 253 that the relay counted from side a.
  const auto positions = [&] {
    int n = 0;
    for (int id = 190; id <= 253; ++id)
      n += relay.count(0, static_cast<std::uint8_t>(id));
    return n;
  };
  const int before = positions();
  for (int i = 0; i < 40; ++i)
    frame();
  const int after = positions();
  // 40 steps at one send in four make 10; the range from 9 to 12 leaves room for sends that fall
  // on either edge of the counted stretch.
  EXPECT_GE(after - before, 9);
  EXPECT_LE(after - before, 12) << "about one send in four steps";

  // Once the cube stops, the other side's view comes to rest where it stands, however late
  // the last position arrives.
  cube->motion.set_speed(0);
  Instance* view = b.engine->first(kOther);
  ASSERT_NE(view, nullptr);
  const bool at_rest = frames_until(
      [&] { return std::abs(view->x - cube->x) <= 1.0 && std::abs(view->y - 200) <= 1.0; });
  EXPECT_TRUE(at_rest) << "the view stands at " << view->x << ", " << view->y << ", the cube at "
                       << cube->x;
  EXPECT_TRUE(view->visible);
}

TEST_F(TwoClients, AllThreeSynchronisationsAndTheirEndFromEitherSide) {
  Instance* shot = a.engine->create(kShot, 300, 120);
  shot->motion.set_motion(45, 0);
  shot->image_angle = 30;
  // The angle is set before this call, as a one-time copy gets no later updates.
  a.client->instances.orv_instance_sync(shot->handle(), kSyncOnetime, {Value("image_angle")});
  Instance* wall = a.engine->create(kPiece, 400, 500);
  a.client->instances.orv_instance_sync(wall->handle(), kSyncExtended);
  Instance* mover = a.engine->create(kPiece, 1000, 40);
  a.client->instances.orv_instance_sync(mover->handle(), kSyncFull);
  ASSERT_TRUE(
      frames_until([&] { return b.engine->count(kShot) == 1 && b.engine->count(kPiece) == 2; }));
  Synced* copy = b.all(kShot).at(0);
  EXPECT_EQ(copy->owner, id_a());
  EXPECT_EQ(copy->image_angle, 30);
  EXPECT_EQ(copy->x, 300);
  // Three copies exist on b, but the one-time shot is not held in the table, which leaves the two
  // pieces.
  EXPECT_EQ(b.client->instances.instance_count(), 2u);

  // The full one follows its owner.
  mover->x = 1200;
  ASSERT_TRUE(frames_until([&] {
    for (Synced* p : b.all(kPiece)) {
      // Both pieces are of the same kind, so the copy is recognised by its sync id.
      if (p->sync_id == dynamic_cast<Synced*>(mover)->sync_id && std::abs(p->x - 1200) < 1)
        return true;
    }
    return false;
  }));

  // The extended one ends on A when B ends it, and the full one ends on B when A's vanishes.
  const SyncId wall_id = dynamic_cast<Synced*>(wall)->sync_id;
  // Taken while the wall exists: its pointer must not be used once the instance is gone, whereas a
  // handle can still be looked up.
  const InstanceHandle wall_handle = wall->handle();
  for (Synced* p : b.all(kPiece)) {
    if (p->sync_id == wall_id) {
      // The sync is ended through the handle first, while the instance is still there.
      b.client->instances.orv_instance_sync_destroy(p->handle());
      p->destroy();
    }
  }
  ASSERT_TRUE(frames_until([&] { return a.engine->count(kPiece) == 1; }));
  EXPECT_FALSE(a.engine->find(wall_handle));
  // No call ends this sync; the client has to notice by itself that the instance is gone.
  mover->destroy();
  ASSERT_TRUE(frames_until([&] { return b.engine->count(kPiece) == 0; }));
  EXPECT_EQ(b.client->instances.instance_count(), 0u);
  EXPECT_EQ(a.client->instances.instance_count(), 0u);
  EXPECT_EQ(b.engine->count(kShot), 1) << "a one-time copy lives on its own";
}

TEST_F(TwoClients, ALogoutClearsWhatBelongsToTheLoginAndKeepsTheRest) {
  a.client->self.orv_self_set("hp", 3);
  a.client->teams.orv_team_join(2);
  Instance* wall = a.engine->create(kPiece, 400, 500);
  a.client->instances.orv_instance_sync(wall->handle(), kSyncExtended);
  // The logout must meet a sync that b already shows, or the checks on its end would prove little.
  ASSERT_TRUE(frames_until([&] { return b.engine->count(kPiece) == 1; }));
  a.client->login.orv_logout();
  // Only b has to wait for the news to cross; a's own state is checked straight afterwards.
  ASSERT_TRUE(frames_until([&] { return b.client->others.orv_other_count() == 0; }));
  EXPECT_EQ(b.engine->count(kOther), 0);
  EXPECT_EQ(a.engine->count(kOther), 0);
  EXPECT_EQ(a.client->others.orv_other_count(), 0);
  EXPECT_EQ(a.client->instances.instance_count(), 0u);
  EXPECT_EQ(a.client->self.held("hp"), nullptr);
  EXPECT_EQ(a.client->teams.orv_team_get_current(), 2) << "the own team stays";
  EXPECT_EQ(a.client->self.orv_self_playerid(), id_a()) << "so does the own id";
  EXPECT_TRUE(a.engine->find(wall->handle())) << "the instance itself stays";
  EXPECT_TRUE(a.client->connection.connected());
}

}  // namespace
}  // namespace cf::service::test
