// cubefall: the game. Without --host it uses a service already running on this machine, or
// else starts one inside its own process, on loopback, where one player is enough for a match.
#include <fmt/core.h>
#include <cstdio>
#include <exception>
#include <sstream>

#include <CLI/CLI.hpp>
#include <asio.hpp>
#include <memory>

#include "game/common/front_rooms.h"
#include "game/game.h"
#include "platform/asset_root.h"
#include "platform/base/base64.h"
#include "platform/base/path_text.h"
#include "platform/blocking_socket.h"
#include "platform/broken_pipes.h"
#include "platform/dialogs.h"
#include "platform/program_arguments.h"
#include "platform/user_folders.h"
#include "server/own_addresses.h"
#include "server/server.h"
#include "service/program_options.h"

namespace {

std::filesystem::path default_save_dir() {
  std::filesystem::path folder = cf::user_data_folder("cubefall");
  return folder.empty() ? std::filesystem::path("cubefall-saves") : folder;
}

bool service_answers(const std::string& host, std::uint16_t port) {
  asio::io_context io;
  asio::ip::tcp::socket s(io);
  std::error_code ec;
  cf::blocking::connect(s, {asio::ip::make_address(host, ec), port}, ec);
  return !ec;
}

struct Options {
  cf::GameOptions game;
  bool host_given = false;
  std::string login = "form";
};

// A start-up error: one line on the terminal, and a message box for a player who started the
// game from a desktop and has no terminal to read.
int startup_failure(const std::string& text, const cf::GameOptions& g) {
  fmt::print(stderr, "cubefall: {}\n", text);
  std::string why;
  if (!cf::show_startup_error("Cubefall", "Cubefall cannot start: " + text, g.assets_root, &why) &&
      g.debug)
    fmt::print(stderr, "cubefall: no message box: {}\n", why);
  return 1;
}

// The page that Register opens, for a player who opens it by hand. A service on every address
// (--host 0.0.0.0) is named at this machine's own addresses, which a browser can open.
void print_registration_page(const std::string& web_address) {
  const std::string path(cf::service::kRegistrationPath);
  std::string host, rest;
  if (const auto scheme = web_address.find("://"); scheme != std::string::npos) {
    const auto b = scheme + 3;
    const bool bracketed = web_address.compare(b, 1, "[") == 0;
    const auto e = bracketed ? web_address.find(']', b) : web_address.find_first_of(":/", b);
    host =
        web_address.substr(bracketed ? b + 1 : b, e == std::string::npos ? e : e - b - bracketed);
    rest = e == std::string::npos ? "" : web_address.substr(bracketed ? e + 1 : e);
  }
  if (!cf::server::binds_every_address(host)) {
    fmt::print("registration page: {}{}\n", web_address, path);
    return;
  }
  const auto hosts = cf::server::reachable_hosts(host);
  for (const std::string& h : hosts)
    fmt::print("registration page: http://{}{}{}\n",
               h.find(':') != std::string::npos ? "[" + h + "]" : h, rest, path);
  if (hosts.empty())
    fmt::print("registration page: http://ADDRESS{}{}, ADDRESS being {}\n", rest, path,
               cf::server::kFindAddressesHint);
}

// What the options say instead of starting: an error, the help or the version. Windows starts
// the game as a windowed program, whose output no terminal shows: there it goes to a message
// box as well.
int options_exit(const CLI::App& app, const CLI::ParseError& e,
                 [[maybe_unused]] const std::filesystem::path& assets_root) {
#ifdef _WIN32
  std::ostringstream out, err;
  const int code = app.exit(e, out, err);
  std::fputs(out.str().c_str(), stdout);
  std::fputs(err.str().c_str(), stderr);
  cf::show_startup_error("Cubefall", out.str() + err.str(), assets_root, nullptr, code != 0);
  return code;
#else
  return app.exit(e);
#endif
}

}  // namespace

// The whole program; main only turns an escaping exception into one line and a failure.
static int run(int raw_argc, char** raw_argv) {
  cf::ProgramArguments arguments(raw_argc, raw_argv);
  int argc = arguments.argc();
  char** argv = arguments.argv();
  Options o;
  cf::GameOptions& g = o.game;
  std::string save_dir = cf::path_utf8(default_save_dir());
  CLI::App app("cubefall: every player is a cube; the last cube alive wins", "cubefall");
  app.set_version_flag("--version", "cubefall 0.1.0");
  app.set_config("--config", "", "Read these options from a file");
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("cubefall: ") + e.what() + " (see --help)\n";
  });
  cf::service::add_service_options(app, g.service);
  app.add_option("--save-dir", save_dir, "Folder of the saves")->capture_default_str();
  app.add_option("--login", o.login, "Log in through the game's form or the service's window")
      ->check(CLI::IsMember({"form", "window"}))
      ->capture_default_str();
  app.add_flag("--phone", g.phone, "Play as on a phone: touch controls");
  app.add_flag("--debug", g.debug, "Write the debug log to standard error");
  app.add_option("--video-url", g.front.video_url, "The maker's video channel");
  app.add_option("--microblog-url", g.front.microblog_url, "The maker's microblog page");
  app.add_option("--chat-url", g.front.chat_url, "The invitation to the maker's community chat");
  app.add_option("--other-game-url", g.front.other_game_url, "The maker's other game");
  app.add_option("--ad-app-id", g.front.ad_app_id, "Advertising application identifier");
  app.add_option("--ad-banner-unit", g.front.ad_banner_unit, "Banner unit identifier");
  app.add_option("--ad-interstitial-unit", g.front.ad_interstitial_unit,
                 "Interstitial unit identifier");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return options_exit(app, e, cf::asset_root(argv[0]));
  }
  o.host_given = app.count("--host") > 0;
  g.front.login_window = o.login == "window";
  g.save_dir = cf::utf8_path(save_dir);
  g.assets_root = cf::asset_root(argv[0]);
  std::error_code ec;
  std::filesystem::create_directories(g.save_dir, ec);
  if (ec || !cf::folder_writable(g.save_dir))
    return startup_failure("cannot write the save folder " + save_dir, g);
  cf::ignore_broken_pipes();

  // The embedded service outlives every game of the run.
  std::unique_ptr<cf::server::Server> server;
  if (!o.host_given && !service_answers(g.service.host, g.service.port)) {
    cf::server::ServerSettings s;
    s.bind = "127.0.0.1";
    s.port = g.service.port;
    s.data_dir = g.save_dir / "service";
    // Any free port: the game's Register button is told where the page is, and another program
    // holding the service's usual port must not keep the game from starting.
    s.web_port = 0;
    s.lobby_room = cf::rooms::rm_lobby.value;
    s.min_players = 1;
    s.login_salt_a = cf::base64_decode(g.service.login_salt_a).value_or("");
    server = std::make_unique<cf::server::Server>(s);
    try {
      server->start();
    } catch (const std::exception& e) {
      return startup_failure(e.what(), g);
    }
    server->run_in_background();
    g.service.web_address = fmt::format("http://127.0.0.1:{}", server->web_port());
  }
  print_registration_page(g.service.web_address);
  std::fflush(stdout);

  int code = 0;
  try {
    auto backend =
        cf::make_sdl_backend("Cubefall", g.debug, g.assets_root / "art" / "spr_window_icon.svg");
    auto game = std::make_unique<cf::Game>(*backend, g);
    for (;;) {
      try {
        game->frame();
      } catch (const cf::FatalGameError&) {
        // Its dialog has been shown and closed.
        code = 1;
        break;
      } catch (const std::exception& e) {
        game->engine().dialogs().error(e.what(), false);
        code = 1;
        break;
      }
      const auto exit = game->exit_requested();
      if (exit == cf::Engine::Exit::End || game->engine().dialogs().quit_requested()) {
        game->end();
        break;
      }
      if (exit == cf::Engine::Exit::Restart) {
        game.reset();
        g.seed += 1;
        game = std::make_unique<cf::Game>(*backend, g);
      }
    }
  } catch (const std::exception& e) {
    // The window, the game's assets or a restart's new game could not be made.
    code = startup_failure(e.what(), g);
  }
  if (server) server->stop();
  return code;
}

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cubefall: %s\n", e.what());
    return 1;
  }
}
