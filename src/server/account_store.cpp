/*
 * Reads and writes the accounts table through prepared statements, with values bound as
 * parameters. Both find overloads share one column list and read_one; insert runs check_unique
 * again and takes its id from next_id before it writes. The object keeps only a reference to the
 * database, which must outlive it.
 */
#include "server/account_store.h"

#include <stdexcept>

namespace cf::server {

namespace {
// read_one reads these by position, so a change of order or number here needs the same change
// there.
constexpr std::string_view kColumns = "player_id, name, hash, moderator, banned_until";
}

std::optional<Account> AccountStore::read_one(Statement& s) const {
  if (!s.step()) return std::nullopt;
  return Account{PlayerId{s.integer(0)}, s.text(1), s.text(2), s.integer(3) != 0, s.integer(4)};
}

std::optional<Account> AccountStore::find(std::string_view name) const {
  auto s = db_.prepare("SELECT " + std::string(kColumns) + " FROM accounts WHERE name = ?1");
  s.bind(1, name);
  return read_one(s);
}

std::optional<Account> AccountStore::find(PlayerId id) const {
  auto s = db_.prepare("SELECT " + std::string(kColumns) + " FROM accounts WHERE player_id = ?1");
  s.bind(1, id.value);
  return read_one(s);
}

RegisterStatus AccountStore::check_unique(const Registration& r, std::string_view address,
                                          int per_address) const {
  auto name = db_.prepare("SELECT 1 FROM accounts WHERE name = ?1");
  if (name.bind(1, std::string_view(r.name)).step()) return RegisterStatus::name_taken;
  auto mail = db_.prepare("SELECT 1 FROM accounts WHERE mail = ?1");
  if (mail.bind(1, std::string_view(r.mail)).step()) return RegisterStatus::mail_taken;
  auto count = db_.prepare("SELECT COUNT(*) FROM accounts WHERE address = ?1");
  count.bind(1, address).step();
  if (count.integer(0) >= per_address) return RegisterStatus::too_many_from_address;
  return RegisterStatus::ok;
}

std::int64_t AccountStore::next_id() const {
  // An empty table gives 1. The loop steps over reserved ids, and the limit is tested after it, on
  // the id that will be used.
  auto s = db_.prepare("SELECT COALESCE(MAX(player_id), 0) + 1 FROM accounts");
  s.step();
  std::int64_t id = s.integer(0);
  while (is_reserved_player_id(id))
    ++id;
  // The has-account answer carries the id as a signed 32-bit number.
  if (id > 0x7FFFFFFF) throw std::runtime_error("no player ids left");
  return id;
}

RegisterStatus AccountStore::insert(const Registration& r, std::string_view hash,
                                    std::string_view address) {
  // The limit of 0x7FFFFFFF in effect switches off the address test here, so only name and mail
  // are looked up again; a caller that wants the address limit must call check_unique itself
  // first.
  if (auto again = check_unique(r, address, 0x7FFFFFFF); again != RegisterStatus::ok) return again;
  auto s = db_.prepare(
      "INSERT INTO accounts (player_id, name, mail, hash, address) VALUES (?1, ?2, ?3, ?4, ?5)");
  s.bind(1, next_id())
      .bind(2, std::string_view(r.name))
      .bind(3, std::string_view(r.mail))
      .bind(4, hash)
      .bind(5, address);
  s.run();
  return RegisterStatus::ok;
}

bool AccountStore::set_moderator(std::string_view name, bool on) {
  auto s = db_.prepare("UPDATE accounts SET moderator = ?1 WHERE name = ?2");
  s.bind(1, std::int64_t{on ? 1 : 0}).bind(2, name).run();
  // False when no account has this name.
  return db_.changes() > 0;
}

// Overwrites any earlier end time; an unknown id changes nothing and is not reported.
void AccountStore::ban(PlayerId id, std::int64_t until) {
  auto s = db_.prepare("UPDATE accounts SET banned_until = ?1 WHERE player_id = ?2");
  s.bind(1, until).bind(2, id.value).run();
}

bool AccountStore::unban(std::string_view name) {
  auto s = db_.prepare("UPDATE accounts SET banned_until = 0 WHERE name = ?1");
  s.bind(1, name).run();
  return db_.changes() > 0;
}

}  // namespace cf::server
