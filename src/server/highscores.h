#pragma once
// Highscore lists named in the configuration; each keeps the entries it shows, the best first.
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
  // Cuts lists that an earlier run kept longer down to what they show.
  explicit Highscores(Database& db);

  // The best entries first, at most the number shown.
  std::vector<HighscoreEntry> top(std::uint32_t list) const;
  // Both answer whether what the list shows changed: a score below the last shown is not kept,
  // nor is a NaN, which ranks nowhere and so leaves the list as it was.
  bool add(std::uint32_t list, PlayerId player, const std::string& name, double score);
  // Keeps one entry of the player on the list, with the new score.
  bool replace(std::uint32_t list, PlayerId player, const std::string& name, double score);
  bool name_used(const std::string& name) const;

 private:
  // Inserts the entry when the list shows it, cutting the list to its shown length.
  bool insert_shown(std::uint32_t list, PlayerId player, const std::string& name, double score);

  Database& db_;
};

}  // namespace cf::server
