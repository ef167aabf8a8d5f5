/*
 * Ranks scores per list in SQL and keeps in the table only the rows that a list shows. Both add
 * and replace go through insert_shown inside a transaction, so that deleting, inserting and
 * cutting count as one change. Equal scores rank by id, the smaller first, in every query that
 * orders them.
 */
#include "server/highscores.h"

#include <cmath>

#include "server/limits.h"

namespace cf::server {

namespace {
constexpr auto kShown = static_cast<std::int64_t>(limits::kShownHighscores);
}  // namespace

Highscores::Highscores(Database& db) : db_(db) {
  // Places count from 1 within each list, so the rows with a place above kShown are those the list
  // does not show.
  auto s = db_.prepare(
      "DELETE FROM highscores WHERE id IN (SELECT id FROM (SELECT id, ROW_NUMBER() OVER "
      "(PARTITION BY list_id ORDER BY score DESC, id) AS place FROM highscores) WHERE place > ?1)");
  s.bind(1, kShown).run();
}

std::vector<HighscoreEntry> Highscores::top(std::uint32_t list) const {
  std::vector<HighscoreEntry> out;
  auto s = db_.prepare(
      "SELECT name, score FROM highscores WHERE list_id = ?1 ORDER BY score DESC, id LIMIT ?2");
  s.bind(1, std::int64_t{list}).bind(2, kShown);
  while (s.step())
    out.push_back({s.text(0), s.real(1)});
  return out;
}

bool Highscores::insert_shown(std::uint32_t list, PlayerId player, const std::string& name,
                              double score) {
  // A score that ties the last shown one comes after it.
  auto better = db_.prepare("SELECT COUNT(*) FROM highscores WHERE list_id = ?1 AND score >= ?2");
  better.bind(1, std::int64_t{list}).bind(2, score).step();
  // If a list showed three scores, 90, 70 and 70, a new 70 would find three at or above it and be
  // turned away, while 71 would find one and go in.
  if (better.integer(0) >= kShown) return false;
  auto s = db_.prepare(
      "INSERT INTO highscores (list_id, player_id, name, score) VALUES (?1, ?2, ?3, ?4)");
  s.bind(1, std::int64_t{list})
      .bind(2, player.value)
      .bind(3, std::string_view(name))
      .bind(4, score)
      .run();
  // Must order the rows as top() does, or the cut would take away a row that is shown.
  auto cut = db_.prepare(
      "DELETE FROM highscores WHERE list_id = ?1 AND id NOT IN "
      "(SELECT id FROM highscores WHERE list_id = ?1 ORDER BY score DESC, id LIMIT ?2)");
  cut.bind(1, std::int64_t{list}).bind(2, kShown).run();
  return true;
}

bool Highscores::add(std::uint32_t list, PlayerId player, const std::string& name, double score) {
  if (std::isnan(score)) return false;
  Transaction t(db_);
  const bool shown = insert_shown(list, player, name, score);
  t.commit();
  return shown;
}

bool Highscores::replace(std::uint32_t list, PlayerId player, const std::string& name,
                         double score) {
  if (std::isnan(score)) return false;
  Transaction t(db_);
  // The player's old entry goes first, so it takes no place from the new score, which counts even
  // when it is lower.
  auto s = db_.prepare("DELETE FROM highscores WHERE list_id = ?1 AND player_id = ?2");
  s.bind(1, std::int64_t{list}).bind(2, player.value).run();
  // Read before insert_shown, whose own statements set the count of changes anew.
  const bool removed = db_.changes() > 0;
  const bool shown = insert_shown(list, player, name, score);
  t.commit();
  return removed || shown;
}

bool Highscores::name_used(const std::string& name) const {
  // NOCASE folds ASCII letters only: "ANN" finds "Ann", but accented letters must match in case.
  auto s = db_.prepare("SELECT 1 FROM highscores WHERE name = ?1 COLLATE NOCASE LIMIT 1");
  return s.bind(1, std::string_view(name)).step();
}

}  // namespace cf::server
