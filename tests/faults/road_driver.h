#pragma once
// One headless game driven as a player would: the login form with its name (the remembered
// account logs in by itself), the play button, and in the match random keys and pointer moves,
// kept off the quit button until the player means to quit. A restart builds the game anew
// over the same backend and saves; every dialog and escaped exception is collected.
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../game/whole/games.h"

namespace cf::test {

struct RoadLog {
  std::vector<std::string> faults;    // errors, fatal errors, exceptions, a game that ended
  std::vector<std::string> messages;  // message dialogs
};

class RoadDriver final {
 public:
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};

  RoadDriver(std::string name, const std::filesystem::path& saves, std::uint16_t port,
             std::uint64_t seed);

  // Input for this frame, the frame, and a restart when the game asks for one; true when the
  // game restarted.
  bool step(std::uint64_t tick, RoadLog& log);

  Player& player() { return p_; }
  const std::string& name() const { return name_; }
  // Ticks since the game entered its current room.
  std::uint64_t room_ticks() const { return room_ticks_; }
  std::mt19937_64& rng() { return rng_; }
  bool chance(double p) { return unit_(rng_) < p; }

  RoadDriver(const RoadDriver&) = delete;
  RoadDriver& operator=(const RoadDriver&) = delete;

  bool log_in = true;              // fills in and sends the login form
  bool go_play = true;             // presses play in the menu
  bool random_play = true;         // plays the match on random input
  std::uint64_t quit_at = kNever;  // the tick at which the player leaves the match

 private:
  void start_game();
  void drive_login();
  void drive_match(std::uint64_t tick);
  void press_quit();

  std::string name_;
  Player p_;
  std::mt19937_64 rng_;
  std::uniform_real_distribution<double> unit_{0, 1};
  RoomId room_{-1};
  std::uint64_t room_ticks_ = 0;
  std::size_t dialogs_seen_ = 0;
  std::set<Key> held_;
  bool button_ = false;
};

}  // namespace cf::test
