// A match of real clients through the bundled server on loopback: each game has its engine, the
// service client with its controller, and the match over the client.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../../service/core/fakes.h"
#include "game/common/rooms.h"
#include "game/match/client_link.h"
#include "game/match/cube/cube.h"
#include "game/match/match.h"
#include "hub.h"
#include "server/server.h"
#include "service/controller.h"
#include "service/engine_host.h"
#include "service/net_link.h"

namespace cf::test {
namespace {

constexpr RoomId kStart{0};
constexpr RoomId kLobby{7};

// The chat box as the match sees it: lines kept here, and sent to the others.
class SentChat final : public MatchChat {
 public:
  explicit SentChat(service::Client*& client) : client_(client) {}
  void chat(std::string_view text, Colour colour) override {
    lines.emplace_back(text);
    if (client_ != nullptr) client_->chat_messages.send_message(std::string(text), colour.bgr);
  }
  void chat_toggle(bool) override {}
  void chat_set_font(FontId) override {}
  void chat_colors(Colour, Colour, double) override {}
  void chat_bind_pos(double, double, double, double) override {}
  std::vector<std::string> lines;

 private:
  service::Client*& client_;
};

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
    orv.persistent = true;
    orv.visible = false;
    orv.make = [this]() -> std::unique_ptr<Instance> {
      return std::make_unique<service::ServiceController>(
          *client_, *link_, service::ControllerStart{true, 1, kinds::cube, kinds::other_cube});
    };
    catalog_.kinds.add(std::move(orv));
    match::register_kinds(catalog_.kinds, ctx_);
    match::register_scripts(catalog_.scripts, ctx_);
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
    client_ = std::make_unique<service::Client>(
        service::ClientPorts{*host_, *link_, windows_, engine_.get()}, settings);
    raw_client_ = client_.get();
    service_ = std::make_unique<match::ClientLink>(*client_);
    engine_->start(kStart);
  }

  void frame() {
    if (ended_) return;
    engine_->run_frame();
    if (engine_->exit_requested() != Engine::Exit::None) ended_ = true;
  }
  Engine& engine() { return *engine_; }
  service::Client& client() { return *client_; }
  match::Cube* cube() { return dynamic_cast<match::Cube*>(engine_->first(kinds::cube)); }
  bool ended() const { return ended_; }
  SentChat& chat() { return chat_; }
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
    e.position = {(x - a.x1) * kPictureWidth / a.width(), (y - a.y1) * kPictureHeight / a.height()};
    backend_.script(engine_->frame() + 1, e);
  }

 private:
  // The service features are declared before the match's context that refers to them.
  std::unique_ptr<match::ClientLink> service_;
  service::Client* raw_client_ = nullptr;
  struct Deferred final : MatchService {
    std::unique_ptr<match::ClientLink>& real;
    explicit Deferred(std::unique_ptr<match::ClientLink>& r) : real(r) {}
    void self_set(std::string_view n, const Value& v) override { real->self_set(n, v); }
    std::string self_name() const override { return real->self_name(); }
    PlayerId self_id() const override { return real->self_id(); }
    bool self_is_master() const override { return real->self_is_master(); }
    Value other_get(PlayerId p, std::string_view n) const override { return real->other_get(p, n); }
    int other_count() const override { return real->other_count(); }
    void instance_sync(Instance& i, SyncKind k) override { real->instance_sync(i, k); }
    double statistic_get(std::string_view n) const override { return real->statistic_get(n); }
    void statistic_set(std::string_view n, double v) override { real->statistic_set(n, v); }
    void p2p_send(PlayerId to, int m) override { real->p2p_send(to, m); }
    void set_p2p_script(ScriptId s) override { real->set_p2p_script(s); }
    void logout() override { real->logout(); }
  } deferred_{service_};
  Assets assets_;
  GameCatalog catalog_;
  HeadlessBackend backend_;
  Profile profile_;
  SentChat chat_;
  match::MatchContext ctx_{deferred_, chat_, profile_};
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<service::EngineHost> host_;
  std::unique_ptr<service::NetLink> link_;
  service::test::FakeWindows windows_;
  std::unique_ptr<service::Client> client_;
  bool ended_ = false;
};

class ThroughTheServer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("cf-match-server-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    server::ServerSettings s;
    s.port = 0;
    s.web_enabled = false;
    s.data_dir = dir_ / "data";
    s.lobby_room = kLobby.value;
    s.countdown_seconds = 1;
    server_ = std::make_unique<server::Server>(s);
    server_->run_in_background();
    root_ = Hub::arena(R"({"type": "pistol_pickup", "x": 560, "y": 1952})");
    std::ofstream(root_ / "rooms" / "start.json")
        << R"({"width": 20, "height": 12, "tilewidth": 64, "tileheight": 64, "layers": [)"
        << R"({"type": "objectgroup", "objects": [{"type": "ORV", "x": 0, "y": 0}]}]})";
    std::ofstream(root_ / "rooms" / "lobby.json")
        << R"({"width": 20, "height": 12, "tilewidth": 64, "tileheight": 64})";
  }
  void TearDown() override {
    games_.clear();
    server_.reset();
    std::filesystem::remove_all(dir_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      for (auto& g : games_)
        g->frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  template <class F>
  bool until(F&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  std::filesystem::path dir_, root_;
  std::unique_ptr<server::Server> server_;
  std::vector<std::unique_ptr<ServerGame>> games_;
};

TEST_F(ThroughTheServer, TwoPlayersMeetInTheLobbyPlayAndOneWins) {
  for (int i = 0; i < 2; ++i)
    games_.push_back(std::make_unique<ServerGame>(root_, server_->port(), i + 1));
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
      900))
      << "the versus match never became ready";
  for (auto& g : games_)
    g->engine().goto_room(rooms::room0);
  frames(3);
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

}  // namespace
}  // namespace cf::test
