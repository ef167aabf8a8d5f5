#pragma once
// Everything the service can be told at start. The game's embedded server fills the same struct.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cf::server {

struct Definition {
  std::uint32_t id = 0;
  std::string short_name;
  std::string text;
};

struct ServerSettings {
  std::string bind = "127.0.0.1";
  std::uint16_t port = 25500;  // 0 picks a free port
  std::uint16_t web_port = 25580;
  bool web_enabled = true;
  std::filesystem::path data_dir = "orvane-data";
  int lobby_room = 0;
  int min_players = 2;
  int max_players = 64;
  int countdown_seconds = 10;
  std::string login_salt_a;  // decoded, appended to the password before the first digest
  int registrations_per_address = 5;
  std::vector<Definition> highscore_lists;
  std::vector<Definition> achievements;
  std::vector<Definition> statistics;  // "kills" is always defined
  // Output of one loop pass is gathered and written at most this often per connection.
  std::chrono::milliseconds flush_interval{4};
  // The client sends its connection request as soon as it connects; a connection that has not
  // sent it whole by then is closed.
  std::chrono::milliseconds request_deadline{10000};
  // What one client's messages may make the service write to its data folder in a second: the
  // writes (to either store, the globals, statistics, achievements, friends and data blocks), and
  // the bytes of data blocks, where a write that grows a block writes all of it. Past either the
  // sender is closed. The game writes a statistic at a kill and two store values at a moderator's
  // click; a player may write all the blocks it may own in one second.
  std::size_t writes_per_second = 10;
  std::size_t block_bytes_per_second = std::size_t{2} << 20;
  // The first wait after wrong passwords; each further wrong one doubles it, up to a minute.
  std::chrono::milliseconds wrong_password_wait{1000};
};

}  // namespace cf::server
