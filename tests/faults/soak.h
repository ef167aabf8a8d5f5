#pragma once
// Whole headless games on seeded random input through one service: each plays its road from
// the login to the match with the player's own controls, dies or quits, restarts and queues
// again. The run records what the players of each match saw, and every fault a game showed.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "road_driver.h"

namespace cf::test {

// A built piece as every client of its match must hold it.
using PieceKey = std::tuple<int, long, long, std::int64_t>;  // kind, x, y, owner

// One player's stay in one match.
struct Stay {
  int player = 0;
  std::int64_t id = 0;  // the player's id in this stay
  double session = 0;
  std::uint64_t entered = 0, left = 0;  // ticks of the run
  double xstorm = 0;
  std::string note;  // what the player's lobby saw: the master, the player, the start
  // The storm's left wall and phase by the player's own steps into the match, at every probe.
  std::map<std::uint64_t, std::pair<long, int>> storm;
  std::map<PieceKey, std::uint64_t> pieces;  // each with the tick that first showed it
  // Each other player's stamp (the run's tick that player published last) as this player saw
  // it first and last in the stay, by the other's id.
  struct Stamps {
    double first = 0, last = 0;
  };
  std::map<std::int64_t, Stamps> stamps;
};

struct SoakFindings {
  RoadLog log;
  int lives = 0;  // matches entered
  int deaths = 0;
  int quits = 0;
  int wins = 0;
  int full_storms = 0;             // stays that saw the storm's last phase
  std::uint64_t longest_stay = 0;  // in ticks
  std::array<int, 7> phases{};     // stays by the storm's furthest phase, 0 to 6
  int storms_compared = 0;
  int pieces_compared = 0;
  std::vector<std::string> disagreements;
};

class Soak final {
 public:
  Soak(std::filesystem::path root, std::uint16_t port, int games, std::uint64_t seed);
  ~Soak();

  void tick();
  std::uint64_t ticks() const { return tick_; }
  // Compares the players of every match; call at the end.
  SoakFindings finish();

 private:
  struct Driver;
  void end_stay(Driver& d);
  void begin_stay(Driver& d, int player);
  // Records what the player sees in this tick of its stay: its cube, the storm, the others'
  // stamps and the pieces.
  void watch(Driver& d);
  void compare(SoakFindings& f) const;

  std::filesystem::path root_;
  std::vector<std::unique_ptr<Driver>> drivers_;
  std::vector<Stay> stays_;
  std::uint64_t tick_ = 0;
  SoakFindings findings_;
};

// How long a run plays, in seconds of game time: CF_SOAK_SECONDS, else the given default.
int soak_seconds(int fallback);
std::uint64_t soak_seed();

}  // namespace cf::test
