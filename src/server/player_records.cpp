/*
 * Reads and writes the per-player tables through statements prepared for each call, keeping no
 * copy of the rows in memory. The one state besides the database is the bound below which guests
 * of an earlier run may have rows; the constructor finds it and the sweep uses and resets it.
 */
#include "server/player_records.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "server/game_store.h"
#include "server/held_size.h"

namespace cf::server {

namespace {
std::int64_t key_of(PlayerId id) {
  return id.value;
}
}  // namespace

namespace {
// The tables that the constructor, the sweep and forget walk. A new table of per-player rows has
// to be added here, or its guest rows outlive the logout. The names are joined into the SQL text,
// since a table name cannot be a bound parameter.
constexpr const char* kTables[] = {"player_store", "statistics", "achievements", "friends"};
}  // namespace

// The tables must exist by now, and no guest of this run may have written yet, or its rows would
// count as left over. MAX over no rows still gives one row, holding NULL, hence the null test. The
// bound is exclusive: if the highest guest id left is 4294967300, it becomes 4294967301.
PlayerRecords::PlayerRecords(Database& db) : db_(db) {
  for (const char* table : kTables) {
    auto s =
        db_.prepare(std::string("SELECT MAX(player_id) FROM ") + table + " WHERE player_id >= ?1");
    s.bind(1, kFirstGuestId);
    if (s.step() && !s.is_null(0))
      left_guests_below_ = std::max(left_guests_below_, s.integer(0) + 1);
  }
}

void PlayerRecords::sweep_left_guests() {
  // Guests of an earlier run left nothing worth keeping; this run's are numbered above them.
  if (left_guests_below_ == kFirstGuestId) return;
  Transaction t(db_);
  for (const char* table : kTables) {
    auto s = db_.prepare(std::string("DELETE FROM ") + table +
                         " WHERE player_id >= ?1 AND player_id < ?2");
    s.bind(1, kFirstGuestId).bind(2, left_guests_below_).run();
  }
  t.commit();
  // Reached only once the commit has returned: a throw before it leaves the bound as it was, so
  // the next call tries the same range again.
  left_guests_below_ = kFirstGuestId;
}

std::map<std::string, StoredValue> PlayerRecords::store(PlayerId id) const {
  std::map<std::string, StoredValue> out;
  StoreSize size;
  std::size_t left_out = 0;
  auto s =
      db_.prepare("SELECT key, num, txt FROM player_store WHERE player_id = ?1 ORDER BY rowid");
  s.bind(1, key_of(id));
  while (s.step()) {
    // A row that does not fit is skipped and counted but stays in the database. Rows come in rowid
    // order, so the earliest written have the first claim on the room.
    if (!take_within(out, size, s.text(0), read_value_row(s, 1, 2), kPlayerStoreBounds)) {
      ++left_out;
    }
  }
  report_left_out(fmt::format("the store of player {}", id.value), left_out);
  return out;
}

void PlayerRecords::put(PlayerId id, const std::string& key, const StoredValue& value) {
  // Replacing deletes the old row and inserts a new one with a new rowid, so a rewritten key moves
  // to the end of the order in which store() reads.
  auto s = db_.prepare(
      "INSERT OR REPLACE INTO player_store (player_id, key, num, txt) VALUES (?1, ?2, ?3, ?4)");
  s.bind(1, key_of(id)).bind(2, std::string_view(key));
  write_value_row(s, 3, value);
  s.run();
}

void PlayerRecords::erase(PlayerId id, const std::string& key) {
  auto s = db_.prepare("DELETE FROM player_store WHERE player_id = ?1 AND key = ?2");
  s.bind(1, key_of(id)).bind(2, std::string_view(key)).run();
}

std::map<std::uint32_t, double> PlayerRecords::statistics(PlayerId id) const {
  std::map<std::uint32_t, double> out;
  auto s = db_.prepare("SELECT stat_id, value FROM statistics WHERE player_id = ?1");
  s.bind(1, key_of(id));
  while (s.step()) {
    // SQLite would turn the text "NaN" into 0 if it were read as a real, so the column's type is
    // tested first.
    out[static_cast<std::uint32_t>(s.integer(0))] =
        s.is_integer_or_real(1) ? s.real(1) : std::numeric_limits<double>::quiet_NaN();
  }
  return out;
}

void PlayerRecords::set_statistic(PlayerId id, std::uint32_t stat, double value) {
  auto s = db_.prepare(
      "INSERT OR REPLACE INTO statistics (player_id, stat_id, value) VALUES (?1, ?2, ?3)");
  // Widened before binding, so 4294967295 is stored as itself and not as -1.
  s.bind(1, key_of(id)).bind(2, std::int64_t{stat});
  // SQLite keeps a NaN as NULL, which the column refuses: it is kept as a text, and a value
  // that is no number reads back as NaN.
  if (std::isnan(value)) {
    s.bind(3, std::string_view("NaN"));
  } else {
    s.bind(3, value);
  }
  s.run();
}

std::set<std::uint32_t> PlayerRecords::achievements(PlayerId id) const {
  std::set<std::uint32_t> out;
  auto s = db_.prepare("SELECT achievement_id FROM achievements WHERE player_id = ?1");
  s.bind(1, key_of(id));
  while (s.step())
    out.insert(static_cast<std::uint32_t>(s.integer(0)));
  return out;
}

void PlayerRecords::reach(PlayerId id, std::uint32_t achievement) {
  auto s =
      db_.prepare("INSERT OR IGNORE INTO achievements (player_id, achievement_id) VALUES (?1, ?2)");
  s.bind(1, key_of(id)).bind(2, std::int64_t{achievement}).run();
}

std::vector<PlayerId> PlayerRecords::friends(PlayerId id) const {
  std::vector<PlayerId> out;
  auto s = db_.prepare("SELECT friend_id FROM friends WHERE player_id = ?1 ORDER BY rowid");
  s.bind(1, key_of(id));
  while (s.step())
    out.push_back(PlayerId{s.integer(0)});
  return out;
}

std::vector<PlayerId> PlayerRecords::friend_of(PlayerId id) const {
  std::vector<PlayerId> out;
  auto s = db_.prepare("SELECT player_id FROM friends WHERE friend_id = ?1");
  s.bind(1, key_of(id));
  while (s.step())
    out.push_back(PlayerId{s.integer(0)});
  return out;
}

void PlayerRecords::add_friend(PlayerId id, PlayerId friend_id) {
  // One row makes one direction: the friend gets no row in return. Ignoring a duplicate keeps the
  // old rowid, and with it the friend's place in friends().
  auto s = db_.prepare("INSERT OR IGNORE INTO friends (player_id, friend_id) VALUES (?1, ?2)");
  s.bind(1, key_of(id)).bind(2, key_of(friend_id)).run();
}

void PlayerRecords::forget(PlayerId id) {
  for (const char* table : kTables) {
    // Matches the owner of the row only; rows in which others list this player as a friend stay.
    auto s = db_.prepare(std::string("DELETE FROM ") + table + " WHERE player_id = ?1");
    s.bind(1, key_of(id)).run();
  }
}

}  // namespace cf::server
