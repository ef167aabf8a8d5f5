#pragma once
// What a player keeps between logins: the per-player store, statistics, achievements, friends.
// Guests are kept the same way for one login and forgotten at logout; what a guest of an earlier
// run left (a logout the data folder refused, a crash) is swept.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "server/database.h"
#include "server/player_id.h"
#include "server/stored_value.h"

namespace cf::server {

class PlayerRecords final {
 public:
  explicit PlayerRecords(Database& db);

  // Guests of an earlier run left records below this id; kFirstGuestId once none are left.
  std::int64_t left_guests_below() const { return left_guests_below_; }
  // Deletes what they left. Throws when the data folder refuses the write (a full disk), and
  // can be tried again.
  void sweep_left_guests();

  // The player's store, as far as its bounds hold it.
  std::map<std::string, StoredValue> store(PlayerId id) const;
  void put(PlayerId id, const std::string& key, const StoredValue& value);
  void erase(PlayerId id, const std::string& key);

  std::map<std::uint32_t, double> statistics(PlayerId id) const;
  void set_statistic(PlayerId id, std::uint32_t stat, double value);

  std::set<std::uint32_t> achievements(PlayerId id) const;
  void reach(PlayerId id, std::uint32_t achievement);

  std::vector<PlayerId> friends(PlayerId id) const;
  // Everyone who has the player as a friend.
  std::vector<PlayerId> friend_of(PlayerId id) const;
  void add_friend(PlayerId id, PlayerId friend_id);

  void forget(PlayerId id);

 private:
  Database& db_;
  std::int64_t left_guests_below_ = kFirstGuestId;
};

}  // namespace cf::server
