// A match of real clients through the bundled server on loopback: each game has its engine, the
// service client with its controller, and the match over the client.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "../../service/core/fakes.h"
#include "game/common/rooms.h"
#include "game/match/client_link.h"
#include "game/match/cube/cube.h"
#include "game/match/cube/death.h"
#include "game/match/match.h"
#include "hub.h"
#include "platform/ini.h"
#include "server/server.h"
#include "service/controller.h"
#include "service/engine_host.h"
#include "service/net_link.h"

namespace cf::test {
namespace {

// The ids tie three places together: the names registered in `ServerGame`, the JSON files that
// `SetUp` writes under `rooms/`, and the `lobby_room` setting of the server.
constexpr RoomId kStart{0};
constexpr RoomId kLobby{7};
// Frames to wait for what travels through the server; a loaded machine may need many of them,
// and a wait ends as soon as its condition holds.
constexpr int kNetworkPatience = 3000;

// The chat box as the match sees it: lines kept here, and sent to the others.
class SentChat final : public MatchChat {
 public:
  // Holds a reference to the pointer, not a copy, because the chat is built before the client
  // exists. Each call reads the pointer anew, so sending begins as soon as `ServerGame` fills it
  // in.
  explicit SentChat(service::Client*& client) : client_(client) {}
  void chat(std::string_view text, Colour colour) override {
    lines.emplace_back(text);
    if (client_ != nullptr) client_->chat_messages.send_message(std::string(text), colour.bgr);
  }
  void chat_toggle(bool) override {}
  void chat_set_font(FontId) override {}
  void chat_colors(Colour, Colour, double) override {}
  void chat_bind_pos(double, double, double, double) override {}
  void show_message(std::string_view) override {}
  void show_set_position(double, double, double, double) override {}
  std::vector<std::string> lines;

 private:
  service::Client*& client_;
};

// One player's whole game: a headless engine, the service client and the match, joined in the
// constructor. Nothing moves until `frame()` is called, and input is only scripted for a coming
// frame, so a test has to run frames to see its effect.
class ServerGame {
 public:
  ServerGame(const std::filesystem::path& root, std::uint16_t port, std::uint64_t seed)
      : assets_(root), chat_(raw_client_) {
    assets_.add(RoomDef{kStart, "start"});
    assets_.add(RoomDef{kLobby, "lobby"});
    match::register_assets(assets_);
    KindInfo orv;
    orv.id = kinds::ORV;
    orv.name = "ORV";
    // Only `start.json` places an ORV, so the controller has to outlive that room to go on working
    // in the lobby and in the match.
    orv.persistent = true;
    orv.visible = false;
    // Runs when the start room creates its ORV, not here. `client_` and `link_` are still null at
    // this point and must be set before the engine starts.
    orv.make = [this]() -> std::unique_ptr<Instance> {
      return std::make_unique<service::ServiceController>(
          *client_, *link_, service::ControllerStart{true, 1, kinds::cube, kinds::other_cube});
    };
    catalog_.kinds.add(std::move(orv));
    match::register_kinds(catalog_.kinds, ctx_);
    match::register_scripts(catalog_.scripts, ctx_);
    // `enter_match` hands 42 to the login call. The result is polled through
    // `orv_info_isloggedin()`, so the script has nothing to do.
    for (int s : {42, 43})
      catalog_.scripts.add(ScriptId{s}, "login_result",
                           [](const std::vector<Value>&) { return Value(0); });
    EngineConfig config;
    config.seed = seed;
    engine_ = std::make_unique<Engine>(backend_, assets_, catalog_, config);
    host_ = std::make_unique<service::EngineHost>(*engine_, false);
    link_ = std::make_unique<service::NetLink>(*engine_);
    service::ServiceSettings settings;
    settings.port = port;
    // The client is given the host, the link and the engine, so all three are built before it.
    client_ = std::make_unique<service::Client>(
        service::ClientPorts{*host_, *link_, windows_, engine_.get()}, settings);
    // From here on chat lines are sent as well as kept.
    raw_client_ = client_.get();
    service_.bind(*client_);
    // Must stay last: the start room makes the ORV, whose factory dereferences the client and the
    // link.
    engine_->start(kStart);
  }

  void frame() {
    // A game that has quit stays in the list and ignores further frames, so the other players can
    // be stepped on without it.
    if (ended_) return;
    engine_->run_frame();
    if (engine_->exit_requested() != Engine::Exit::None) ended_ = true;
  }
  Engine& engine() { return *engine_; }
  service::Client& client() { return *client_; }
  // Null while the room holds no cube, as before the match room is entered.
  match::Cube* cube() { return dynamic_cast<match::Cube*>(engine_->first(kinds::cube)); }
  bool ended() const { return ended_; }
  SentChat& chat() { return chat_; }
  Profile& profile() { return profile_; }
  void key(Key k, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    backend_.script(engine_->frame() + 1, e);
  }
  void mouse_at_room(double x, double y) {
    const Rect& a = engine_->room().views[0].area;
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    // Scales a place in the room to the picture through the view as it stands now. With a view
    // that starts at x 200 and is 1000 wide, room x 450 becomes a quarter of the picture's width.
    // Once the view moves, the same pointer position means another place in the room.
    e.position = {(x - a.x1) * kPictureWidth / a.width(), (y - a.y1) * kPictureHeight / a.height()};
    // Button events carry a position too, so a click lands where the mouse was last sent.
    mouse_ = e.position;
    backend_.script(engine_->frame() + 1, e);
  }
  void mouse_button(bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
    e.position = mouse_;
    backend_.script(engine_->frame() + 1, e);
  }

 private:
  // The match's link to the service is declared before the match's context that refers to it.
  match::ClientLink service_;
  // Declared before `chat_`, which keeps a reference to it.
  service::Client* raw_client_ = nullptr;
  Assets assets_;
  GameCatalog catalog_;
  HeadlessBackend backend_;
  Profile profile_;
  SentChat chat_;
  match::MatchContext ctx_{service_, chat_, profile_};
  // Members are destroyed in reverse order: the client goes first, then the link, the host and the
  // engine it was given.
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<service::EngineHost> host_;
  std::unique_ptr<service::NetLink> link_;
  service::test::FakeWindows windows_;
  std::unique_ptr<service::Client> client_;
  bool ended_ = false;
  Vec2 mouse_;
};

class ThroughTheServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's data.
    dir_ =
        std::filesystem::temp_directory_path() / ("cf-match-server-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    server::ServerSettings s;
    // Port 0 lets the system pick a free port; the games ask the server which one it got.
    s.port = 0;
    s.web_enabled = false;
    s.data_dir = dir_ / "data";
    s.lobby_room = kLobby.value;
    s.countdown_seconds = 1;
    s.statistics = {{1, "kills", "Kills"}};
    server_ = std::make_unique<server::Server>(s);
    server_->run_in_background();
    // The pistol at 560 lies on the first player's walk to 600. The two spawn points stand beyond
    // 2900, where the kill test counts what they made.
    root_.emplace(Hub::arena(R"({"type": "pistol_pickup", "x": 560, "y": 1952},
                           {"type": "spawner", "x": 3000, "y": 1952},
                           {"type": "spawnammo", "x": 3100, "y": 1952},
                           {"type": "return_button", "x": 0, "y": 0})"));
    std::ofstream(root_->dir() / "rooms" / "start.json")
        << R"({"width": 20, "height": 12, "tilewidth": 64, "tileheight": 64, "layers": [)"
        << R"({"type": "objectgroup", "objects": [{"type": "ORV", "x": 0, "y": 0}]}]})";
    std::ofstream(root_->dir() / "rooms" / "lobby.json")
        << R"({"width": 20, "height": 12, "tilewidth": 64, "tileheight": 64})";
  }
  void TearDown() override {
    // The clients go while the server still runs, and the directory goes only after the server
    // that keeps its data there.
    games_.clear();
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      for (auto& g : games_)
        g->frame();
      // Gives the server, which runs in the background, time to answer. A limit of 3000 frames
      // therefore lasts at least three seconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  template <class F>
  bool until(F&& done, int limit) {
    // The condition is checked before each frame and once more after the last, so one that already
    // holds costs no frame.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  std::filesystem::path dir_;
  std::optional<ScratchDir> root_;
  std::unique_ptr<server::Server> server_;
  std::vector<std::unique_ptr<ServerGame>> games_;

  // Logs every game in, waits for the versus match and goes to the match room, as the lobby
  // does.
  void enter_match(int players) {
    for (int i = 0; i < players; ++i) {
      games_.push_back(std::make_unique<ServerGame>(root_->dir(), server_->port(), i + 1));
      // A starting balance other than zero, so the saved totals show that a match adds to it and
      // does not replace it.
      games_.back()->profile().orbshop = 100;
      games_.back()->profile().config_ini = dir_ / ("config" + std::to_string(i) + ".ini");
    }
    // Lets the start room create the controller before the login is asked for.
    frames(5);
    for (std::size_t i = 0; i < games_.size(); ++i) {
      auto& login = games_[i]->client().login;
      login.orv_login_set_username("cube" + std::to_string(i));
      login.orv_login_execute(42);
    }
    ASSERT_TRUE(until(
        [&] {
          for (auto& g : games_)
            if (!g->client().login.orv_info_isloggedin()) return false;
          return true;
        },
        600));
    ASSERT_TRUE(until(
        [&] {
          for (auto& g : games_)
            if (!g->client().versus.orv_vs_ready()) return false;
          return true;
        },
        6000))
        << "the versus match never became ready";
    // As in the lobby, the match starts once everyone knows everyone: the master's spawns come
    // 60 steps into the match.
    ASSERT_TRUE(until(
        [&] {
          for (auto& g : games_)
            if (g->client().others.orv_other_count() != players - 1) return false;
          return true;
        },
        3000));
    for (auto& g : games_)
      g->engine().goto_room(rooms::room0);
    frames(3);
  }
  void press(int who, Key k) {
    games_[who]->key(k, true);
    frames(1);
    games_[who]->key(k, false);
    frames(1);
  }
  bool walk_to(int who, double x) {
    ServerGame& g = *games_[who];
    // The direction is chosen once, so the cube stops at or just past `x` and does not turn back.
    // The key is released even when the walk times out.
    const bool right = g.cube()->x < x;
    g.key(right ? Key::D : Key::A, true);
    const bool ok = until([&] { return right ? g.cube()->x >= x : g.cube()->x <= x; }, 400);
    g.key(right ? Key::D : Key::A, false);
    frames(1);
    return ok;
  }
  double saved(int i) {
    IniFile ini(games_[i]->profile().config_ini);
    // A missing file or key reads -1, which cannot pass for a real total.
    return ini.read_real("1", "1", -1);
  }
};

TEST_F(ThroughTheServer, TwoPlayersMeetInTheLobbyAndSeeEachOther) {
  // A failed `ASSERT` inside `enter_match` only leaves that function; this wrapper ends the test
  // too, before it uses a cube that may not exist.
  ASSERT_NO_FATAL_FAILURE(enter_match(2));
  ASSERT_NE(games_[0]->cube(), nullptr);
  int masters = 0;
  for (auto& g : games_)
    masters += g->cube()->st.master ? 1 : 0;
  EXPECT_EQ(masters, 1);
  ASSERT_TRUE(until(
      [&] {
        return games_[0]->engine().count(kinds::other_cube) == 1 &&
               games_[1]->engine().count(kinds::other_cube) == 1;
      },
      300));
}

TEST_F(ThroughTheServer, DropBuildShootKillLootWinAndQuit) {
  ASSERT_NO_FATAL_FAILURE(enter_match(2));
  ServerGame& a = *games_[0];
  ServerGame& b = *games_[1];
  ASSERT_TRUE(until(
      [&] {
        return a.engine().count(kinds::other_cube) == 1 && b.engine().count(kinds::other_cube) == 1;
      },
      300));
  press(0, Key::Space);
  press(1, Key::Space);
  ASSERT_TRUE(until([&] { return a.cube()->st.jump == 1 && b.cube()->st.jump == 1; }, 400));
  // The master's spawn points filled the map alike on both clients.
  auto kinds_at = [](ServerGame& g) {
    // Sorted because the two clients may hold the same pickups in a different order. The bound on
    // x leaves out the pistol at 560.
    std::vector<std::pair<int, double>> out;
    for (Instance* i : g.engine().all(kinds::pickup))
      if (i->x > 2900) out.emplace_back(i->kind().value, i->x);
    std::sort(out.begin(), out.end());
    return out;
  };
  ASSERT_TRUE(
      until([&] { return kinds_at(a).size() == 2 && kinds_at(b).size() == 2; }, kNetworkPatience));
  EXPECT_EQ(kinds_at(a), kinds_at(b));

  // A wall built behind the first player stands at the same cell on both clients.
  press(0, Key::F1);
  a.mouse_at_room(a.cube()->x - 96, a.cube()->y);
  frames(1);
  a.mouse_button(true);
  frames(2);
  a.mouse_button(false);
  auto walls = [](ServerGame& g) {
    std::vector<std::pair<double, double>> out;
    // `all()` also returns kinds derived from the one asked for, so the exact kind is compared.
    for (Instance* i : g.engine().all(kinds::floor))
      if (i->kind() == kinds::floor) out.emplace_back(i->x, i->y);
    return out;
  };
  ASSERT_TRUE(until([&] { return walls(b).size() == 1; }, kNetworkPatience));
  EXPECT_EQ(walls(a), walls(b));
  // Each player starts with 200 orbs, and the wall cost 10.
  EXPECT_EQ(a.cube()->st.orbs, 190);

  ASSERT_TRUE(walk_to(0, 600));
  ASSERT_TRUE(a.cube()->inv.slots[1].got);
  press(0, Key::Num2);
  // `Num2` picks `slots[1]`, and 4 is the pistol's item code.
  ASSERT_EQ(a.cube()->inv.selected, 4);
  a.key(Key::P, true);
  ASSERT_TRUE(until(
      [&] {
        // Aims again before every frame, since the view may have moved since the last one.
        a.mouse_at_room(b.cube()->x, b.cube()->y);
        return b.cube()->st.die;
      },
      2000));
  a.key(Key::P, false);
  ASSERT_FALSE(b.chat().lines.empty());
  EXPECT_EQ(b.chat().lines.back(), "cube1 was killed by cube0");
  ASSERT_TRUE(until([&] { return a.client().statistics.orv_statistic_get("kills") == 1; },
                    kNetworkPatience))
      << "the kill credit never arrived";
  // Read now, because the dead player's game ends soon after and its orbs lie where it fell.
  const double dead_x = b.cube()->x;
  ASSERT_TRUE(until([&] { return a.engine().count(kinds::redorb) == 1; }, kNetworkPatience));
  ASSERT_TRUE(walk_to(0, dead_x));
  frames(20);
  // 190 left after the wall plus the 200 of the dead player.
  EXPECT_EQ(a.cube()->st.orbs, 390);
  ASSERT_TRUE(until([&] { return b.ended(); }, 200));
  // The dead player built nothing and is saved with all 200 orbs, although the killer picked up
  // the same amount.
  EXPECT_EQ(saved(1), 100 + 200);
  ASSERT_TRUE(
      until([&] { return a.cube()->st.left == 1 && a.cube()->st.dowin == 0; }, kNetworkPatience))
      << "no victory";
  // The winner leaves by the quit button and finds his orbs saved.
  const Rect v = a.engine().room().views[0].area;
  // The button is placed from the view's top right corner, not at the 0, 0 the room file gives; 20
  // further in both ways lands inside it.
  a.mouse_at_room(v.x2 - match::ReturnButton::kFromRight + 20,
                  v.y1 + match::ReturnButton::kFromTop + 20);
  frames(1);
  a.mouse_button(true);
  frames(1);
  a.mouse_button(false);
  ASSERT_TRUE(until([&] { return a.ended(); }, 5));
  // 100 from before the match plus 390 makes 490.
  EXPECT_EQ(saved(0), 100 + 390);
  EXPECT_FALSE(a.client().login.orv_info_isloggedin());
}

}  // namespace
}  // namespace cf::test
