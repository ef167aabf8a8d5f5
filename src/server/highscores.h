#pragma once
// Highscore lists named in the configuration; entries are kept for good.
#include <cstdint>
#include <string>
#include <vector>

#include "server/database.h"
#include "server/player_id.h"

namespace cf::server {

struct HighscoreEntry {
  std::string name;
  double score = 0;
};

class Highscores final {
 public:
  explicit Highscores(Database& db) : db_(db) {}

  // The best entries first, at most the number shown.
  std::vector<HighscoreEntry> top(std::uint32_t list) const;
  void add(std::uint32_t list, PlayerId player, const std::string& name, double score);
  // Keeps one entry of the player on the list, with the new score.
  void replace(std::uint32_t list, PlayerId player, const std::string& name, double score);
  bool name_used(const std::string& name) const;

 private:
  Database& db_;
};

}  // namespace cf::server
