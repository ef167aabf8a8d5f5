/*
 * Keeps the store in memory over its database rows: reads are answered from the map, and a write
 * goes to the table first and to the map after it. Construction seeds the defaults and then loads,
 * in that order, so that a new data folder serves them at once. A reload compares the fresh rows
 * with the map and returns the keys that differ, which the hub's tick passes on to the players.
 * The two row helpers turn a value into its number and text columns and back, for the global
 * variables too.
 */
#include "server/game_store.h"

#include <fmt/core.h>

#include <array>
#include <limits>
#include <string_view>

namespace cf::server {

namespace {
// `text` picks the field that counts: `words` when it is true, `number` when it is not. The other
// is only a filler.
struct Seed {
  std::string_view key;
  bool text;
  double number;
  std::string_view words;
};

// What every screen of the game needs: the play gate, the status line, the shop and the news.
constexpr std::array kSeeds{
    Seed{"game>version", false, 13, ""},
    Seed{"game>status", false, 1, ""},
    Seed{"game>mesage", true, 0, "The game is closed for a moment. Please come back soon!"},
    Seed{"game>stater", false, 1, ""},
    Seed{"cubes>cube1", false, 2, ""},
    Seed{"cubes>cube2", false, 3, ""},
    Seed{"paras>para", false, 2, ""},
    Seed{"paras>para2", false, 3, ""},
    Seed{"prices>price1", true, 0, "100"},
    Seed{"prices>price1B", true, 0, "250"},
    Seed{"prices>price2", true, 0, "80"},
    Seed{"prices>price2B", true, 0, "150"},
    Seed{"notice>1", true, 0, "Welcome to Cubefall!"},
    Seed{"notice>2", true, 0, "The last cube standing wins."},
    Seed{"notice>3", true, 0, "Outrun the storm and build to survive."},
};
}  // namespace

void write_value_row(Statement& s, int first, const StoredValue& v) {
  if (is_text(v)) {
    s.bind_null(first).bind(first + 1, std::string_view(std::get<std::string>(v)));
  } else {
    // The unused column is bound NULL, since the reader tells a number from a text by which column
    // is filled.
    s.bind(first, std::get<double>(v)).bind_null(first + 1);
  }
}

StoredValue read_value_row(const Statement& s, int num_column, int txt_column) {
  if (!s.is_null(num_column)) return s.real(num_column);
  if (s.is_null(txt_column)) return std::numeric_limits<double>::quiet_NaN();
  return s.text(txt_column);
}

void report_left_out(std::string_view what, std::size_t left_out) {
  if (left_out == 0) return;
  fmt::print("{}: {} entries beyond the bounds stay in the database but are not served\n", what,
             left_out);
}

GameStore::GameStore(Database& db) : db_(db) {
  seed_once();
  reload_if_changed();
}

std::vector<std::string> GameStore::reload_if_changed() {
  const std::int64_t version = db_.data_version();
  // An empty map is read again whatever the version says, which also covers the first load.
  if (version == version_ && !entries_.empty()) return {};
  version_ = version;
  StoreEntries fresh;
  StoreSize size;
  std::size_t left_out = 0;
  // The oldest rows first, should the host have written more than the bounds hold.
  auto s = db_.prepare("SELECT key, num, txt FROM game_store ORDER BY rowid");
  while (s.step()) {
    if (!take_within(fresh, size, s.text(0), read_value_row(s, 1, 2), kGameStoreBounds)) {
      ++left_out;
    }
  }
  report_left_out("the game store", left_out);
  std::vector<std::string> changed;
  for (const auto& [key, value] : fresh) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second != value) changed.push_back(key);
  }
  // A key that is gone counts as changed as well: after the swap below, get() answers nullopt for
  // it, and the hub passes that on.
  for (const auto& [key, value] : entries_) {
    if (!fresh.count(key)) changed.push_back(key);
  }
  entries_ = std::move(fresh);
  return changed;
}

void GameStore::seed_once() {
  // The mark outlives the rows, so a default that a moderator deletes does not come back at the
  // next start.
  auto seeded = db_.prepare("SELECT 1 FROM meta WHERE key = 'seeded'");
  if (seeded.step()) return;
  // The defaults and their mark are committed together; a run cut short in between leaves neither,
  // and the next start seeds again.
  db_.exec("BEGIN");
  for (const Seed& seed : kSeeds) {
    auto s = db_.prepare("INSERT OR IGNORE INTO game_store (key, num, txt) VALUES (?1, ?2, ?3)");
    s.bind(1, seed.key);
    write_value_row(s, 2, seed.text ? StoredValue(std::string(seed.words)) : seed.number);
    s.run();
  }
  db_.exec("INSERT INTO meta (key, value) VALUES ('seeded', '1'); COMMIT");
}

std::optional<StoredValue> GameStore::get(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

bool GameStore::put(const std::string& key, const StoredValue& value) {
  if (!store_fits(entries_, store_size(entries_), key, value, kGameStoreBounds)) return false;
  auto s = db_.prepare("INSERT OR REPLACE INTO game_store (key, num, txt) VALUES (?1, ?2, ?3)");
  s.bind(1, std::string_view(key));
  write_value_row(s, 2, value);
  // The table comes before the map: if the write throws, the map still shows what the table holds.
  s.run();
  entries_[key] = value;
  return true;
}

void GameStore::erase(const std::string& key) {
  auto s = db_.prepare("DELETE FROM game_store WHERE key = ?1");
  s.bind(1, std::string_view(key)).run();
  entries_.erase(key);
}

}  // namespace cf::server
