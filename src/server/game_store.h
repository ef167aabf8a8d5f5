#pragma once
// The per-game store: the game's remote configuration, written only by moderators.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/database.h"
#include "server/stored_value.h"

namespace cf::server {

class GameStore final {
 public:
  // Loads the store, filling it with the defaults the first time the data folder is used.
  explicit GameStore(Database& db);

  const std::map<std::string, StoredValue>& entries() const { return entries_; }
  std::optional<StoredValue> get(const std::string& key) const;
  // False when the store would outgrow its limit.
  bool put(const std::string& key, const StoredValue& value);
  void erase(const std::string& key);
  std::size_t size() const;  // the sum of the key lengths
  // Takes in what the host changed from outside; the keys that changed.
  std::vector<std::string> reload_if_changed();

 private:
  void seed_once();

  Database& db_;
  std::map<std::string, StoredValue> entries_;
  std::int64_t version_ = 0;
};

// Writes or deletes one row of a (key, num, txt) table under the given owner column values.
void write_value_row(Statement& s, int first_value_index, const StoredValue& v);
StoredValue read_value_row(const Statement& s, int num_column, int txt_column);

}  // namespace cf::server
