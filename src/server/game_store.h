#pragma once
// The per-game store: the game's remote configuration, written only by moderators.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/database.h"
#include "server/held_size.h"
#include "server/stored_value.h"

namespace cf::server {

class GameStore final {
 public:
  // Loads the store, filling it with the defaults the first time the data folder is used.
  explicit GameStore(Database& db);

  const std::map<std::string, StoredValue>& entries() const { return entries_; }
  std::optional<StoredValue> get(const std::string& key) const;
  // False when the store would outgrow its bounds: nothing is stored.
  bool put(const std::string& key, const StoredValue& value);
  void erase(const std::string& key);
  // Takes in what the host changed from outside; the keys that changed.
  std::vector<std::string> reload_if_changed();

 private:
  void seed_once();

  Database& db_;
  StoreEntries entries_;
  std::int64_t version_ = 0;
};

// The value columns (num, txt) of a row: a number, a text, or NaN, which SQLite keeps as NULL.
void write_value_row(Statement& s, int first_value_index, const StoredValue& v);
StoredValue read_value_row(const Statement& s, int num_column, int txt_column);
// Tells the host of what a data folder written without the bounds holds beyond them.
void report_left_out(std::string_view what, std::size_t left_out);

}  // namespace cf::server
