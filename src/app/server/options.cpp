/*
 * Builds the server's settings and the host command from the command line and an optional
 * configuration file. Defaults go in first, then CLI11 writes the parsed values into the bound
 * fields and locals. The steps after the parse do what a single option cannot: compare two limits,
 * decode base64 and number the definitions. The caller gets either the filled Options or an exit
 * code.
 */
#include "app/server/options.h"

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cstdlib>

#include "platform/base/base64.h"
#include "platform/base/path_text.h"
#include "platform/user_folders.h"
#include "service/wire/protocol.h"

namespace cf::app {

namespace {
std::filesystem::path default_data_dir() {
  std::filesystem::path folder = user_data_folder("orvane-server");
  return folder.empty() ? std::filesystem::path("orvane-data") : folder;
}

// "short_name=description"; ids follow the order given, after the built-in ones.
std::vector<server::Definition> definitions(const std::vector<std::string>& rows,
                                            std::uint32_t first_id) {
  std::vector<server::Definition> out;
  for (const std::string& row : rows) {
    // The first equals sign splits the row, so A=b=c gives the name A and the text b=c. Without
    // one, eq is npos, substr takes the whole row and the text repeats the name.
    const auto eq = row.find('=');
    server::Definition d;
    d.id = first_id++;
    d.short_name = row.substr(0, eq);
    d.text = eq == std::string::npos ? d.short_name : row.substr(eq + 1);
    out.push_back(d);
  }
  return out;
}
}  // namespace

std::variant<Options, int> parse_options(int argc, char** argv) {
  Options o;
  auto& s = o.settings;
  // Defaults must be in place before the options are added, since capture_default_str takes the
  // current value for the help text.
  s.lobby_room = kDefaultLobbyRoom;
  s.data_dir = default_data_dir();
  std::string salt_a(wire::kDefaultLoginSaltA);
  std::string salt_b(wire::kDefaultLoginSaltB);
  std::string data_dir = path_utf8(s.data_dir);
  std::vector<std::string> lists, achievements, statistics;

  CLI::App app("orvane-server: the game service of Cubefall", "orvane-server");
  app.set_version_flag("--version", "orvane-server 0.1.0");
  app.set_config("--config", "", "Read these options from a file");
  // Lets a main option follow a subcommand's arguments, as in moderator NAME --port N. Subcommands
  // inherit this when they are added, so it comes before them.
  app.fallthrough();
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("orvane-server: ") + e.what() + " (see --help)\n";
  });
  app.add_option("--bind", s.bind, "Address to listen on")->capture_default_str();
  app.add_option("--port", s.port, "Game port")->capture_default_str();
  app.add_option("--web-port", s.web_port, "Port of the registration page")->capture_default_str();
  app.add_option("--data", data_dir, "Folder of the database")->capture_default_str();
  app.add_option("--lobby-room", s.lobby_room, "Room number of the game's lobby")
      ->capture_default_str();
  app.add_option("--min-players", s.min_players, "Players a match needs")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--max-players", s.max_players, "Players a match takes at most")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--countdown", s.countdown_seconds, "Seconds from enough players to the match")
      ->check(CLI::Range(0, 3600))
      ->capture_default_str();
  app.add_option("--login-salt-a", salt_a, "First login salt, base64")->capture_default_str();
  app.add_option("--login-salt-b", salt_b, "Second login salt")->capture_default_str();
  app.add_option("--registrations-per-address", s.registrations_per_address,
                 "Accounts one address may register")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--highscore-list", lists, "A highscore list, by its title");
  app.add_option("--achievement", achievements, "An achievement: NAME=description");
  app.add_option("--statistic", statistics, "A statistic besides kills: NAME=description");

  auto* moderator = app.add_subcommand("moderator", "Give an account a moderator's rights");
  moderator->add_option("name", o.command.name, "Account name")->required();
  auto* store = app.add_subcommand("store", "Write a value of the game's remote configuration");
  store->add_option("section", o.command.section)->required();
  store->add_option("key", o.command.key)->required();
  store->add_option("value", o.command.value)->required();
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests also arrive here as exceptions; exit prints the matching text and
    // returns 0 for those two.
    return app.exit(e);
  }
  // The range checks look at each limit alone: 10 and 4 both pass them and are caught here, while
  // equal limits are accepted.
  if (s.min_players > s.max_players) {
    fmt::print(stderr, "orvane-server: --min-players is above --max-players\n");
    return 2;
  }
  const auto decoded = base64_decode(salt_a);
  if (!decoded) {
    fmt::print(stderr, "orvane-server: --login-salt-a is not base64\n");
    return 2;
  }
  s.login_salt_a = *decoded;
  s.data_dir = utf8_path(data_dir);
  s.highscore_lists = definitions(lists, 1);
  // A list carries its title as its text too, so whatever follows an equals sign in the row is
  // dropped.
  for (auto& list : s.highscore_lists)
    list.text = list.short_name;
  s.achievements = definitions(achievements, 1);
  // Id 1 belongs to the built-in kills entry inserted in front below, so two given statistics get
  // 2 and 3 and the list stays in id order.
  s.statistics = definitions(statistics, 2);
  s.statistics.insert(s.statistics.begin(), server::Definition{1, "kills", "Kills in this match"});
  // With no subcommand neither test holds and kind stays serve.
  if (moderator->parsed()) o.command.kind = HostCommand::Kind::moderator;
  if (store->parsed()) o.command.kind = HostCommand::Kind::store;
  return o;
}

}  // namespace cf::app
