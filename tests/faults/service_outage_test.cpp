// The real orvane-server is killed with SIGKILL while two games are at the login, in the menu,
// in the lobby or in a match, and started again on the same port and data: no game crashes,
// shows an error or stops answering, and both log in again and meet in a match.
// fork, exec and kill -9 are POSIX.
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <asio.hpp>
#include <functional>
#include <iostream>
#include <thread>

#include "game/match/cube/cube.h"
#include "platform/blocking_socket.h"
#include "platform/ini.h"
#include "program_ports.h"
#include "road_driver.h"
#include "test_paths.h"

namespace cf::test {
namespace {

const std::string kProgram = (cf::test::binary_dir() / "bin" / "orvane-server").string();

// The service as its own process, up once its port answers.
class ServiceProcess final {
 public:
  ServiceProcess(std::filesystem::path data, std::uint16_t port)
      : data_(std::move(data)), port_(port) {}
  ~ServiceProcess() { kill_now(); }
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  bool start() {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string port = std::to_string(port_);
      const std::string lobby = std::to_string(rooms::rm_lobby.value);
      const std::string salt = service::ServiceSettings{}.login_salt_a;
      execl(kProgram.c_str(), "orvane-server", "--port", port.c_str(), "--web-port", "0", "--data",
            data_.c_str(), "--lobby-room", lobby.c_str(), "--min-players", "2", "--countdown", "0",
            "--login-salt-a", salt.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return wait_until_listening(pid_, {port_});
  }
  void kill_now() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    blocking::retry_system_call([&] { return waitpid(pid_, nullptr, 0); });
    pid_ = -1;
  }

 private:
  std::filesystem::path data_;
  std::uint16_t port_;
  pid_t pid_ = -1;
};

enum class Stage { Login, Menu, Lobby, Match };

struct Outage {
  Stage stage;
  const char* name;
};

// The case as the test list shows it.
[[maybe_unused]] void PrintTo(const Outage& o, std::ostream* out) {
  *out << o.name;
}

constexpr std::array kOutages{Outage{Stage::Login, "AtTheLogin"}, Outage{Stage::Menu, "InTheMenu"},
                              Outage{Stage::Lobby, "InTheLobby"}, Outage{Stage::Match, "InAMatch"}};

class ServiceOutage : public ::testing::TestWithParam<Outage> {
 protected:
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("cf-outage-" + std::to_string(std::random_device{}()));
  std::uint16_t port = free_port();
  ServiceProcess service{root / "service", port};
  std::vector<std::unique_ptr<RoadDriver>> games;
  RoadLog log;
  std::uint64_t tick = 0;

  void TearDown() override {
    games.clear();
    service.kill_now();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  bool until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      ++tick;
      for (auto& g : games)
        g->step(tick, log);
      // The service answers in real time: give it a moment now and then.
      if (tick % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::string where() {
    std::string out;
    for (auto& g : games) {
      auto& login = g->player().game->client().login;
      out += g->name() + " in room " + std::to_string(g->player().room().value) +
             (login.orv_info_isconnected() ? ", connected" : ", not connected") +
             (login.orv_info_isloggedin() ? ", logged in; " : "; ");
    }
    return out;
  }
  bool all_in(RoomId room) {
    for (auto& g : games)
      if (g->player().room() != room) return false;
    return true;
  }
};

TEST_P(ServiceOutage, EveryGameLogsInAgainOnceTheServiceIsBack) {
  const Stage stage = GetParam().stage;
  ASSERT_TRUE(service.start());
  for (const char* name : {"outa", "outb"}) {
    games.push_back(std::make_unique<RoadDriver>(name, root / name, port, 7));
    games.back()->random_play = false;
    games.back()->log_in = stage != Stage::Login;
    games.back()->go_play = stage == Stage::Match;
  }
  // Only the first goes to the lobby, where he waits alone.
  if (stage == Stage::Lobby) games[0]->go_play = true;
  switch (stage) {
    case Stage::Login:
      ASSERT_TRUE(until([&] { return all_in(rooms::rm_login); }, 3000));
      break;
    case Stage::Menu:
      ASSERT_TRUE(until([&] { return all_in(rooms::rm_menus); }, 3000));
      break;
    case Stage::Lobby:
      ASSERT_TRUE(until([&] { return games[0]->player().room() == rooms::rm_lobby; }, 3000));
      break;
    case Stage::Match:
      ASSERT_TRUE(until([&] { return all_in(rooms::room0); }, 3000));
      break;
  }
  until([] { return false; }, 30);
  if (stage == Stage::Match) {
    for (auto& g : games)
      if (auto* cube = dynamic_cast<match::Cube*>(g->player().engine().first(kinds::cube)))
        cube->st.orbs = 7;
  }

  service.kill_now();
  // Without the service the games go on: the form is sent, the menu's play is pressed. A
  // match ends by itself, as its quit button ends it, once the player has been told.
  for (auto& g : games) {
    g->log_in = true;
    g->go_play = true;
  }
  if (stage == Stage::Match) {
    EXPECT_TRUE(until(
        [&] {
          for (auto& g : games) {
            const windows::ServiceWindows& w = g->player().game->windows();
            if (g->player().room() != rooms::room0 || !w.open(windows::WindowKind::message))
              return false;
          }
          return true;
        },
        300))
        << "the match did not tell of the lost connection: " << where();
    // ... where the player sees it: in the top left corner of the view, which the ship has
    // carried away from the room's.
    until([] { return false; }, 20);
    for (auto& g : games)
      g->player().engine().draw().set_recording(true);
    until([] { return false; }, 1);
    for (auto& g : games) {
      Engine& e = g->player().engine();
      e.draw().set_recording(false);
      const Rect v = e.room().views[0].area;
      bool seen = false;
      for (const DrawCall& c : e.draw().recorded())
        seen = seen || (c.op == DrawCall::Op::Text && c.text == "Connecion lost" && c.view == 0 &&
                        c.rect.x1 > v.x1 && c.rect.x1 < v.x1 + v.width() / 2 && c.rect.y1 > v.y1 &&
                        c.rect.y1 < v.y1 + v.height() / 2);
      e.draw().clear_recorded();
      EXPECT_TRUE(seen) << g->name() << ": the toast is not in the view at " << v.x1 << ", "
                        << v.y1;
    }
    EXPECT_TRUE(until(
        [&] {
          for (auto& g : games)
            if (g->player().room() == rooms::room0) return false;
          return true;
        },
        300))
        << "the match did not end: " << where();
    for (auto& g : games)
      EXPECT_EQ(IniFile(root / g->name() / "config.ini").read_real("1", "1", 0), 7) << g->name();
  }
  until([] { return false; }, 900);

  ASSERT_TRUE(service.start());
  EXPECT_TRUE(until(
      [&] {
        if (!all_in(rooms::room0)) return false;
        for (auto& g : games)
          if (!g->player().game->client().login.orv_info_isloggedin()) return false;
        return true;
      },
      20000))
      << "the games did not log in again and meet in a match: " << where();
  for (const std::string& fault : log.faults)
    ADD_FAILURE() << fault;
  for (const std::string& m : log.messages)
    std::cout << "  " << m << "\n";
}

INSTANTIATE_TEST_SUITE_P(Stages, ServiceOutage, ::testing::ValuesIn(kOutages),
                         [](const auto& stage) { return std::string(stage.param.name); });

// A game that sits in a room after the login while the service is away, its player touching
// nothing, logs in again by itself once the service is back, and comes to the menu.
class IdleOutage : public ServiceOutage {};

TEST_F(IdleOutage, AGameLeftAloneInAnyRoomFindsTheServiceAgain) {
  ASSERT_TRUE(service.start());
  games.push_back(std::make_unique<RoadDriver>("idle", root / "idle", port, 7));
  RoadDriver& g = *games.back();
  g.go_play = false;
  ASSERT_TRUE(until([&] { return g.player().room() == rooms::rm_menus; }, 3000));
  for (RoomId room : {rooms::rm_menus, rooms::rm_vault, rooms::rm_news}) {
    SCOPED_TRACE(room.value);
    g.player().engine().goto_room(room);
    until([&] { return false; }, 30);
    ASSERT_EQ(g.player().room(), room);
    service.kill_now();
    until([] { return false; }, 900);
    ASSERT_TRUE(service.start());
    EXPECT_TRUE(until(
        [&] {
          return g.player().room() == rooms::rm_menus &&
                 g.player().game->client().login.orv_info_isloggedin();
        },
        20000))
        << "no way back to the service: " << where();
  }
  for (const std::string& fault : log.faults)
    ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace cf::test
#endif
