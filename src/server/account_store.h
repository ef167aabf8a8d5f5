#pragma once
// Accounts: name, mail, the Argon2id hash of the first login digest, rights and bans.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/account_rules.h"
#include "server/database.h"
#include "server/player_id.h"

namespace cf::server {

struct Account {
  PlayerId id{};
  std::string name;
  std::string hash;
  bool moderator = false;
  std::int64_t banned_until = 0;  // unix seconds
};

class AccountStore final {
 public:
  explicit AccountStore(Database& db) : db_(db) {}

  std::optional<Account> find(std::string_view name) const;
  std::optional<Account> find(PlayerId id) const;

  // Name, mail and address checks against stored accounts; ok when all pass.
  RegisterStatus check_unique(const Registration& r, std::string_view address,
                              int per_address) const;
  // Stores the account under a new id; the unique columns decide a race.
  RegisterStatus insert(const Registration& r, std::string_view hash, std::string_view address);

  bool set_moderator(std::string_view name, bool on);
  void ban(PlayerId id, std::int64_t until);
  bool unban(std::string_view name);

 private:
  std::optional<Account> read_one(Statement& s) const;
  std::int64_t next_id() const;

  Database& db_;
};

}  // namespace cf::server
