#include "server/highscores.h"

#include "server/limits.h"

namespace cf::server {

std::vector<HighscoreEntry> Highscores::top(std::uint32_t list) const {
  std::vector<HighscoreEntry> out;
  auto s = db_.prepare(
      "SELECT name, score FROM highscores WHERE list_id = ?1 ORDER BY score DESC, id LIMIT ?2");
  s.bind(1, std::int64_t{list}).bind(2, static_cast<std::int64_t>(limits::kShownHighscores));
  while (s.step())
    out.push_back({s.text(0), s.real(1)});
  return out;
}

void Highscores::add(std::uint32_t list, PlayerId player, const std::string& name, double score) {
  auto s = db_.prepare(
      "INSERT INTO highscores (list_id, player_id, name, score) VALUES (?1, ?2, ?3, ?4)");
  s.bind(1, std::int64_t{list})
      .bind(2, player.value)
      .bind(3, std::string_view(name))
      .bind(4, score)
      .run();
}

void Highscores::replace(std::uint32_t list, PlayerId player, const std::string& name,
                         double score) {
  db_.exec("BEGIN");
  auto s = db_.prepare("DELETE FROM highscores WHERE list_id = ?1 AND player_id = ?2");
  s.bind(1, std::int64_t{list}).bind(2, player.value).run();
  add(list, player, name, score);
  db_.exec("COMMIT");
}

bool Highscores::name_used(const std::string& name) const {
  auto s = db_.prepare("SELECT 1 FROM highscores WHERE name = ?1 COLLATE NOCASE LIMIT 1");
  return s.bind(1, std::string_view(name)).step();
}

}  // namespace cf::server
