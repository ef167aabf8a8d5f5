// Two clients, each in a headless engine with its controller, its windows and its chat, against
// the bundled server on loopback. Typing, clicks and key presses go in as scripted input events.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/kind_class.h"
#include "server/server.h"
#include "service/controller.h"
#include "service/engine_host.h"
#include "service/net_link.h"
#include "service/state/fields.h"
#include "ui/layout/draw_canvas.h"
#include "ui/windows/client_port.h"
#include "ui/windows/engine_screen.h"
#include "ui/windows/service_windows.h"

namespace cf::windows {
namespace {

constexpr KindId kController{7};
constexpr RoomId kStartRoom{0};
constexpr RoomId kLobbyRoom{1};
constexpr KindId kOwnCube{1};
constexpr KindId kOtherCube{2};

// The player objects that the client drives in simple mode.
class Cube final : public Instance, public service::PlayerFields {};

std::filesystem::path fresh_folder(const char* what) {
  std::mt19937_64 names(std::random_device{}());
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("cf-windows-") + what + "-" + std::to_string(names()));
  std::filesystem::create_directories(dir / "rooms");
  return dir;
}

// The client, its windows and their port, built in the order in which they refer to each other.
struct ServiceParts {
  ServiceParts(Engine& engine, service::Host& host, service::Link& link, Screen& screen,
               layout::Canvas& canvas, service::ServiceSettings settings)
      : client(service::ClientPorts{host, link, windows, &engine}, std::move(settings)),
        port(client, host),
        lists(client),
        updates(client),
        windows(WindowsPorts{port, screen, canvas, lists, updates}) {}
  service::Client client;  // holds the windows, which it calls only from its start-up on
  ClientPort port;
  ClientLists lists;
  ClientUpdates updates;
  ServiceWindows windows;
};

class Player {
 public:
  explicit Player(std::uint16_t server_port) {
    for (const auto& [id, name] :
         {std::pair{kStartRoom, "start"}, std::pair{kLobbyRoom, "lobby"}}) {
      assets.add(RoomDef{id, name});
      std::ofstream(root / "rooms" / (std::string(name) + ".json"))
          << R"({"width": 40, "height": 23, "tilewidth": 32, "tileheight": 32})";
    }
    KindInfo controller;
    controller.id = kController;
    controller.name = "controller";
    controller.persistent = true;
    controller.visible = true;
    controller.make = [this] {
      return std::make_unique<service::ServiceController>(
          parts->client, *link, service::ControllerStart{true, 1, kOwnCube, kOtherCube});
    };
    controller.events = cf::handled_events<service::ServiceController>();
    catalog.kinds.add(std::move(controller));
    for (const auto& [id, name] :
         {std::pair{kOwnCube, "cube"}, std::pair{kOtherCube, "other_cube"}}) {
      KindInfo cube;
      cube.id = id;
      cube.name = name;
      cube.make = [] { return std::make_unique<Cube>(); };
      catalog.kinds.add(std::move(cube));
    }
    engine = std::make_unique<Engine>(backend, assets, catalog, EngineConfig{});
    host = std::make_unique<service::EngineHost>(*engine, false);
    link = std::make_unique<service::NetLink>(*engine);
    screen = std::make_unique<EngineScreen>(*engine);
    canvas = std::make_unique<layout::DrawCanvas>(engine->draw(), assets);
    service::ServiceSettings settings;
    settings.port = server_port;
    parts = std::make_unique<ServiceParts>(*engine, *host, *link, *screen, *canvas, settings);
    engine->start(kStartRoom);
    engine->create(kController, 0, 0);
  }
  ~Player() {
    parts.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  ServiceWindows& windows() { return parts->windows; }
  service::Client& client() { return parts->client; }
  layout::ElementId find(WindowKind k, const char* name) {
    return windows().engine().find(windows().root(k), name);
  }
  std::string text_of(WindowKind k, const char* name) {
    return windows().engine().store().text(find(k, name), layout::slot::text);
  }
  void frame() { engine->run_frame(); }
  void input(InputEvent::Type type, Key k = Key::None, std::string text = {}, Vec2 at = {}) {
    InputEvent e;
    e.type = type;
    e.key = k;
    e.text = std::move(text);
    e.position = at;
    backend.script(engine->frame() + 1, std::move(e));
  }
  void type(const std::string& text) {
    input(InputEvent::Type::Text, Key::None, text);
    frame();
  }
  // Keys typed faster than the frames run: the whole text in the next frame's input.
  void type_at_once(std::string_view text) {
    backend.script_typing(engine->frame() + 1, text);
    frame();
  }
  void key(Key k) {
    input(InputEvent::Type::KeyDown, k);
    frame();
    input(InputEvent::Type::KeyUp, k);
    frame();
  }
  void click(WindowKind k, const char* name) {
    const layout::ElementStore& s = windows().engine().store();
    const layout::ElementId e = find(k, name);
    ASSERT_TRUE(e.valid()) << name;
    const Vec2 at{(s.num(e, layout::slot::x1) + s.num(e, layout::slot::x2)) / 2,
                  (s.num(e, layout::slot::y1) + s.num(e, layout::slot::y2)) / 2};
    input(InputEvent::Type::MouseMove, Key::None, {}, at);
    frame();
    input(InputEvent::Type::MouseDown, Key::None, {}, at);
    frame();
    input(InputEvent::Type::MouseUp, Key::None, {}, at);
    frame();
  }
  std::filesystem::path root = fresh_folder("player");
  Assets assets{root};
  GameCatalog catalog;
  HeadlessBackend backend;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<service::EngineHost> host;
  std::unique_ptr<service::NetLink> link;
  std::unique_ptr<EngineScreen> screen;
  std::unique_ptr<layout::DrawCanvas> canvas;
  std::unique_ptr<ServiceParts> parts;
  std::vector<int> opener_events;
};

class LiveWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    server::ServerSettings s;
    s.port = 0;
    s.web_enabled = false;
    s.data_dir = data_;
    s.lobby_room = kLobbyRoom.value;
    s.login_salt_a = "FjO@69'cK-7#r4bTR8ub)S7+fs==-7,-O6s5*hBRi(f,D*^nd-,>oLc)|8+7<q\"^'SE";
    s.registrations_per_address = 100;
    s.statistics = {{1, "kills", "Kills"}, {2, "wins", "Wins, in total"}};
    server_ = std::make_unique<server::Server>(s);
    server_->run_in_background();
  }
  void TearDown() override {
    players_.clear();
    server_.reset();
    std::filesystem::remove_all(data_);
  }
  Player& player() { return *players_.emplace_back(std::make_unique<Player>(server_->port())); }
  // Runs frames of every player until `done`, as the real game does, a little apart in time.
  bool until(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      for (auto& p : players_)
        p->frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void frames(int n) {
    until([] { return false; }, n);
  }
  void open_login(Player& p) {
    p.windows().orv_show_login(
        {[] { return true; }, [&p](int e) { p.opener_events.push_back(e); }});
  }
  // Opens the login window and types a name, until the window has turned to account mode.
  bool type_account_name(Player& p, const std::string& name) {
    open_login(p);
    frames(30);
    p.type(name);
    return until([&] {
      return p.windows().engine().store().num(p.find(WindowKind::login, "login.password"),
                                              layout::slot::last_perform) ==
             layout::slot::on_unspecial;
    });
  }

  std::filesystem::path data_ = fresh_folder("server");
  std::unique_ptr<server::Server> server_;
  std::vector<std::unique_ptr<Player>> players_;
};

TEST_F(LiveWindows, AWrongPasswordShakesThenRegisteringEndsLoggedIn) {
  Player& other = player();
  ASSERT_TRUE(until([&] { return other.client().login.orv_info_isconnected(); }));
  // An account that exists already, made through a registration window opened alone.
  other.windows().orv_show_register();
  frames(30);
  other.type("Quenby");
  for (const char* text : {"quenby@example.org", "secret1", "secret1"}) {
    other.key(Key::Tab);
    other.type(text);
  }
  other.click(WindowKind::reg, "register.register");
  ASSERT_TRUE(until([&] { return other.windows().open(WindowKind::message); }));
  EXPECT_EQ(other.text_of(WindowKind::message, "message.title"), "Registration Complete");

  Player& me = player();
  ASSERT_TRUE(until([&] { return me.client().login.orv_info_isconnected(); }));
  ASSERT_TRUE(type_account_name(me, "Quenby")) << "account mode for a name with an account";
  me.key(Key::Tab);
  me.type("wrong1");
  me.key(Key::Enter);
  ASSERT_TRUE(until([&] { return !me.text_of(WindowKind::login, "login.error").empty(); }));
  EXPECT_EQ(me.text_of(WindowKind::login, "login.error"), "Wrong password!");
  const layout::ElementId box = me.find(WindowKind::login, "window");
  const double rest = me.windows().engine().store().num(box, layout::slot::x1);
  double furthest = 0;
  for (int i = 0; i < 40; ++i) {
    me.frame();
    furthest = std::max(furthest,
                        std::abs(me.windows().engine().store().num(box, layout::slot::x1) - rest));
  }
  EXPECT_GT(furthest, 1) << "the window shakes";

  me.click(WindowKind::login, "login.register");
  frames(30);
  me.click(WindowKind::reg, "register.username");
  me.type("Neve");
  for (const char* text : {"neve@example.org", "secret2", "secret2"}) {
    me.key(Key::Tab);
    me.type(text);
  }
  me.key(Key::Enter);
  // The login that follows waits for the new name's answer, which frees the window's guard.
  ASSERT_TRUE(until([&] {
    return me.client().login.orv_register_errorcode() == 1 && me.windows().pending_name().empty() &&
           !me.windows().logging_in();
  }));
  EXPECT_FALSE(me.client().login.orv_info_isloggedin());
  EXPECT_EQ(me.text_of(WindowKind::login, "login.password"), "secret2");
  frames(30);  // the login window slides back
  me.click(WindowKind::login, "login.login");
  ASSERT_TRUE(until([&] { return me.client().login.orv_info_isloggedin(); }));
  EXPECT_EQ(me.client().identity.name, "Neve");
  EXPECT_FALSE(me.client().identity.guest) << "the account login, with the new password";
  ASSERT_TRUE(until([&] { return !me.windows().open(WindowKind::login); }));
  EXPECT_EQ(me.opener_events, std::vector<int>{kLoginWindowDone});
}

TEST_F(LiveWindows, TwoPlayersChatWithAndWithoutTeamOnly) {
  Player& a = player();
  Player& b = player();
  for (Player* p : {&a, &b}) {
    ASSERT_TRUE(until([&] { return p->client().login.orv_info_isconnected(); }));
  }
  for (auto [p, name] : {std::pair{&a, "Ada"}, std::pair{&b, "Bo"}}) {
    p->client().login.orv_login_set_username(name);
    p->client().login.orv_login_execute(Value(-1.0));
  }
  ASSERT_TRUE(until([&] {
    return a.client().login.orv_info_isloggedin() && b.client().login.orv_info_isloggedin();
  }));
  a.client().teams.orv_team_join(1);
  b.client().teams.orv_team_join(2);
  ASSERT_TRUE(until([&] {
    return a.client().teams.orv_team_find_player(b.client().identity.player_id) == Value(2.0) &&
           b.client().teams.orv_team_find_player(a.client().identity.player_id) == Value(1.0);
  })) << "each knows the other's team";

  Chat& chat_a = a.windows().chat();
  chat_a.orv_chat_toggle(Value(1.0));
  a.key(Key::Enter);
  EXPECT_TRUE(chat_a.orv_chat_istyping());
  a.type("hello Bo");
  a.key(Key::Enter);
  Chat& chat_b = b.windows().chat();
  ASSERT_TRUE(until([&] { return chat_b.orv_chat_num() == 1; }));
  EXPECT_EQ(chat_b.orv_chat_get_text(0), "hello Bo");
  EXPECT_EQ(chat_b.orv_chat_get_sender(0),
            static_cast<double>(a.client().identity.player_id.value));
  EXPECT_EQ(chat_b.orv_chat_get_sendername(0), "Ada");
  const std::vector<ChatBubble> bubbles = chat_bubbles(*b.engine, kOtherCube);
  ASSERT_EQ(bubbles.size(), 1u) << "Ada's cube in Bo's game carries her line";
  EXPECT_EQ(bubbles[0].text, "hello Bo");
  EXPECT_EQ(chat_a.orv_chat_get_text(0), "hello Bo") << "the own line is in the sender's history";

  chat_b.orv_chat(Value("hi Ada"), Value(255.0));
  ASSERT_TRUE(until([&] { return chat_a.orv_chat_num() == 2; }));
  EXPECT_EQ(chat_a.orv_chat_get_text(1), "hi Ada");
  EXPECT_EQ(chat_a.orv_chat_get_color(1), 255);

  // Team-only, switched on with the team key while typing: the other team hears nothing.
  a.key(Key::Enter);
  a.key(Key::Control);
  EXPECT_TRUE(chat_a.orv_chat_team_only_get());
  a.type("team plan");
  a.key(Key::Enter);
  frames(100);
  EXPECT_EQ(chat_b.orv_chat_num(), 2);
  b.client().teams.orv_team_join(1);
  frames(20);
  chat_a.orv_chat(Value("now you hear"), Value(0.0));
  ASSERT_TRUE(until([&] { return chat_b.orv_chat_num() == 3; }));
  EXPECT_EQ(chat_b.orv_chat_get_text(2), "now you hear");
}

// A fast typist's keys arrive several in one frame: each still acts in the order typed, so a
// Tab or an Enter acts on everything typed before it and nothing typed after it.
TEST_F(LiveWindows, KeysTypedInOneFrameActInTheOrderTyped) {
  Player& other = player();
  ASSERT_TRUE(until([&] { return other.client().login.orv_info_isconnected(); }));
  other.client().login.orv_register("Quenby", "secret1", "secret1", "quenby@example.org",
                                    Value(-5));
  ASSERT_TRUE(until([&] { return other.client().login.orv_register_errorcode() == 1; }));

  // The login window: the password and its Enter typed in one frame after the Tab.
  Player& me = player();
  ASSERT_TRUE(until([&] { return me.client().login.orv_info_isconnected(); }));
  ASSERT_TRUE(type_account_name(me, "Quenby"));
  me.type_at_once("\tsecret1\n");
  ASSERT_TRUE(until([&] { return me.client().login.orv_info_isloggedin(); }));
  EXPECT_EQ(me.client().identity.name, "Quenby");
  EXPECT_FALSE(me.client().identity.guest);
  ASSERT_TRUE(until([&] { return !me.windows().open(WindowKind::login); }));

  // The chat: the Enter that opens the line, the line and the Enter that sends it, in one frame.
  other.client().login.orv_login_set_username("Bo");
  other.client().login.orv_login_execute(Value(-1.0));
  ASSERT_TRUE(until([&] { return other.client().login.orv_info_isloggedin(); }));
  me.windows().chat().orv_chat_toggle(Value(1.0));
  me.type_at_once("\nhi Bo\n");
  Chat& heard = other.windows().chat();
  ASSERT_TRUE(until([&] { return heard.orv_chat_num() == 1; }));
  EXPECT_EQ(heard.orv_chat_get_text(0), "hi Bo");
  EXPECT_FALSE(me.windows().chat().orv_chat_istyping());
}

TEST_F(LiveWindows, BackspaceCorrectsTheChatLineBeforeItGoes) {
  Player& a = player();
  Player& b = player();
  for (auto [p, name] : {std::pair{&a, "Ada"}, std::pair{&b, "Bo"}}) {
    ASSERT_TRUE(until([&] { return p->client().login.orv_info_isconnected(); }));
    p->client().login.orv_login_set_username(name);
    p->client().login.orv_login_execute(Value(-1.0));
  }
  ASSERT_TRUE(until([&] {
    return a.client().login.orv_info_isloggedin() && b.client().login.orv_info_isloggedin();
  }));
  Chat& chat_a = a.windows().chat();
  chat_a.orv_chat_toggle(Value(1.0));
  a.key(Key::Enter);
  a.type("hi Bo\xC3\xA9\xE2\x82\xAC");  // "hi Boé€"
  a.key(Key::Backspace);
  a.key(Key::Backspace);
  a.key(Key::Enter);
  Chat& chat_b = b.windows().chat();
  ASSERT_TRUE(until([&] { return chat_b.orv_chat_num() == 1; }));
  EXPECT_EQ(chat_b.orv_chat_get_text(0), "hi Bo");
  EXPECT_EQ(chat_a.orv_chat_get_text(0), "hi Bo");
}

TEST_F(LiveWindows, ListWindowsShowTheServicesDataAndUpdatesAreThisClientsFatalErrors) {
  Player& p = player();
  ASSERT_TRUE(until([&] { return p.client().login.orv_info_isconnected(); }));
  p.client().login.orv_login_set_username("Lin");
  p.client().login.orv_login_execute(Value(-1.0));
  ASSERT_TRUE(until([&] { return p.client().statistics.orv_statistic_count() > 0; }));
  p.windows().orv_show_statistics();
  const layout::ElementId box = p.find(WindowKind::statistics, "statistics.container");
  const auto& rows = *p.windows().engine().store().children(box);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(p.client().statistics.orv_statistic_count()));
  const layout::ElementId first = (*p.windows().engine().store().children(rows[0]))[0];
  EXPECT_EQ(
      p.windows().engine().store().text(first, layout::slot::text),
      p.client().statistics.orv_statistic_description(p.client().statistics.orv_statistic_find(0)));

  try {
    p.parts->updates.start();
    FAIL() << "starting an update returned";
  } catch (const FatalGameError& e) {
    EXPECT_STREQ(
        e.what(),
        "orv_update_start is not supported in the Networking API version of Orvane Server :(");
  }
  EXPECT_THROW(p.parts->updates.progress(), FatalGameError);
}

}  // namespace
}  // namespace cf::windows
