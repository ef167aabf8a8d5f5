#pragma once
// Whole headless games against the bundled service on loopback, in one process: the service
// runs on its own thread in real time, so the games step with a short sleep between frames.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "game/common/front_kinds.h"
#include "game/common/front_rooms.h"
#include "game/frontend/text_box.h"
#include "game/game.h"
#include "platform/base/base64.h"
#include "platform/headless/headless_backend.h"
#include "player.h"
#include "server/host_commands.h"
#include "server/server.h"
#include "test_paths.h"

namespace cf::test {

class Games : public ::testing::Test {
 public:
  // The bundled service on a free port of loopback, with the game's lobby and login salt.
  static std::unique_ptr<server::Server> start_service(const std::filesystem::path& data,
                                                       int min_players) {
    server::ServerSettings s;
    s.port = 0;
    s.web_enabled = false;
    s.data_dir = data;
    s.lobby_room = rooms::rm_lobby.value;
    s.min_players = min_players;
    s.countdown_seconds = 0;
    s.login_salt_a = base64_decode(service::ServiceSettings{}.login_salt_a).value_or("");
    auto server = std::make_unique<server::Server>(s);
    server->start();
    server->run_in_background();
    return server;
  }

 protected:
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("cf-games-" + std::to_string(std::random_device{}()));
  std::unique_ptr<server::Server> server;
  std::vector<std::unique_ptr<Player>> players;

  void SetUp() override { server = start_service(root / "service", 1); }
  void TearDown() override {
    players.clear();
    server->stop();
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  Player& start(const std::string& name, bool phone = false) {
    auto p = std::make_unique<Player>();
    p->options.phone = phone;
    p->saves = root / name;
    std::filesystem::create_directories(p->saves);
    p->options.assets_root = test::binary_dir() / "share" / "cubefall";
    p->options.save_dir = p->saves;
    p->options.service.port = server->port();
    p->options.use_keyring = false;
    p->game = std::make_unique<Game>(p->backend, p->options);
    players.push_back(std::move(p));
    return *players.back();
  }
  // A restart builds the game anew over the same backend and saves.
  void restart(Player& p) {
    p.game.reset();
    p.game = std::make_unique<Game>(p.backend, p.options);
  }
  bool until(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      for (auto& p : players) {
        p->game->frame();
        if (p->game->exit_requested() == Engine::Exit::Restart) restart(*p);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void frames(int n) {
    until([] { return false; }, n);
  }
  // Frames until `done`, for at most `patience` of the machine's time: for what waits on the
  // service (a login's hashing, say), which a loaded machine makes slower in frames.
  bool until_within(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < end) {
      if (until(done, 1)) return true;
    }
    return done();
  }
  // An account made through the player's own client, once it is connected.
  bool make_account(Player& p, const std::string& name, const std::string& password) {
    auto& login = p.game->client().login;
    if (!until([&] { return login.orv_info_isconnected(); })) return false;
    login.orv_register(name, password, password, name + "@example.com", Value(-5));
    return until([&] { return login.orv_register_errorcode() == 1; });
  }
  // Logs in through the form: the name, and the password once its field shows.
  bool log_in(Player& p, const std::string& name, const std::string& password = "") {
    if (!until([&] { return p.room() == rooms::rm_login; })) return false;
    frames(2);
    p.click(640, 300);
    frames(3);
    p.type(name);
    frames(static_cast<int>(name.size()) * 2 + 2);
    if (!password.empty()) {
      if (!until([&] { return p.first("password_field") != nullptr; })) return false;
      p.click(640, 428);
      frames(3);
      p.type(password);
      frames(static_cast<int>(password.size()) * 2 + 2);
    }
    p.click(640, 560);
    return until([&] { return p.room() == rooms::rm_menus; });
  }
};

}  // namespace cf::test
