/*
 * Keeps two sets of named values, one for the game and one for the player, as local maps that
 * mirror the service. Reads are answered from the map, while writes and deletes change the map
 * first and then send a message. Messages from the service change the same maps without sending
 * anything back. The script-facing calls join section and key into one storage key, and most of
 * them check the argument types before they reach a store.
 */
#include "service/state/key_value_stores.h"

#include <cmath>

#include "service/state/value_reading.h"
#include "service/wire/message_ids.h"
#include "service/wire/sha512.h"
#include "service/wire/variable.h"

namespace cf::service {

namespace msg = wire::msg;

namespace {

// Used for encoding a number on the wire; whether a write is sent at all depends on kSameNumber
// below.
constexpr double kStorePrecision = 0.01;
// Two numbers closer than this count as equal, as the game compares numbers.
constexpr double kSameNumber = 0.00001;

// A number and a text always differ, even 1 and "1". Numbers 1 and 1.000001 count as equal, being
// 0.000001 apart, while 1 and 1.001 do not. The negated comparison makes NaN differ from
// everything, itself included, so writing it is sent each time.
bool differs(const Value& a, const Value& b) {
  if (a.is_number() != b.is_number()) return true;
  if (a.is_number()) return !(std::fabs(a.number() - b.number()) < kSameNumber);
  return a.text() != b.text();
}

}  // namespace

// Section "stats" and key "hp" give "stats>hp". Reads, writes, deletes and existence checks must
// all build the key here, or they would miss each other's entries.
std::string storage_key(const Value& section, const Value& key) {
  return to_display(section) + ">" + to_display(key);
}

bool Store::isreal(const std::string& key) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->second.is_number();
}

double Store::read_real(const std::string& key) const {
  return real_of(held_in(values_, key));
}

std::string Store::read_string(const std::string& key) const {
  return text_of(held_in(values_, key));
}

// The type held decides the branch. An absent key is not a number, so it is read as text.
Value Store::read(const std::string& key) const {
  return isreal(key) ? Value(read_real(key)) : Value(read_string(key));
}

void Store::write(const std::string& key, const Value& value) {
  const auto it = values_.find(key);
  // Must be worked out before the assignment below, which overwrites the old value that it
  // compares with. The map takes the new value even when nothing is sent.
  const bool send = it == values_.end() || differs(it->second, value);
  values_[key] = value;
  if (!send) return;
  connection_.send(m_.write, [&](Outgoing& out) {
    wire::write_variable(out.payload, out.send_buffer, out.slots.out(m_.kind), key, value,
                         kStorePrecision);
  });
}

// Sends the delete even when the key is not held locally.
void Store::erase(const std::string& key) {
  values_.erase(key);
  connection_.send(m_.erase, [&](Outgoing& out) { out.payload.string(key); });
}

// Values do not count. Keys "a>b" and "stats>hp" give 3 + 8 = 11, and an empty store gives 0.
std::size_t Store::size() const {
  std::size_t n = 0;
  // The keys' lengths in characters, as the service counts them against the limit it sends.
  for (const auto& [key, value] : values_)
    n += wire::character_count(key);
  return n;
}

// Received changes go straight into the map; going through write or erase would send them back to
// the service. A message that fails to read leaves the map as it was.
void Store::register_handlers(MessageTable& m) {
  m.on(m_.write, [this](std::uint8_t, wire::Reader& r) {
    wire::Variable v = wire::read_variable(r, connection_.slots().names_in, m_.kind);
    if (r.ok()) values_[v.name] = std::move(v.value);
  });
  m.on(m_.erase, [this](std::uint8_t, wire::Reader& r) {
    const std::string key = r.string();
    if (r.ok()) values_.erase(key);
  });
}

// The two stores run the same code and differ in their message ids and variable kind, which keeps
// their handlers and name slots apart.
KeyValueStores::KeyValueStores(Connection& connection, Errors& errors)
    : game(connection,
           {msg::kGameStorageWrite, msg::kGameStorageDelete, wire::VariableKind::game_storage}),
      player(connection, {msg::kPlayerStorageWrite, msg::kPlayerStorageDelete,
                          wire::VariableKind::player_storage}),
      connection_(connection),
      errors_(errors) {}

// Numbers are refused, not converted, and the error is raised here, so callers just return.
bool KeyValueStores::texts(const Value& section, const Value& key) {
  if (section.is_text() && key.is_text()) return true;
  errors_.error("GameINI: section & key should be string, but found one or more reals.");
  return false;
}

// A wrong type yields an empty text and a missing connection yields 0. The type is checked first,
// so with both problems the result is the empty text.
Value KeyValueStores::orv_ini_game_read(const Value& section, const Value& key) {
  errors_.verify();
  if (!texts(section, key)) return Value("");
  if (!errors_.require_connection(connection_.connected())) return Value(0.0);
  return game.read(storage_key(section, key));
}

// Here the connection is checked first, so with both problems the result is 0, unlike in the read
// and delete calls.
Value KeyValueStores::orv_ini_game_write(const Value& section, const Value& key,
                                         const Value& value) {
  errors_.verify();
  if (!errors_.require_connection(connection_.connected())) return Value(0.0);
  if (!texts(section, key)) return Value("");
  game.write(storage_key(section, key), value);
  return Value(1.0);
}

// Returns 1 once the delete is handed on, whether or not the key existed.
Value KeyValueStores::orv_ini_game_delete(const Value& section, const Value& key) {
  errors_.verify();
  if (!texts(section, key)) return Value("");
  if (!errors_.require_connection(connection_.connected())) return Value(0.0);
  game.erase(storage_key(section, key));
  return Value(1.0);
}

// Skips the verify, type and connection checks and just looks in the local map.
bool KeyValueStores::orv_ini_game_exists(const Value& section, const Value& key) const {
  return game.exists(storage_key(section, key));
}

// The player calls do not ask for a connection, so this answers from the local map even while
// offline.
Value KeyValueStores::orv_ini_player_read(const Value& section, const Value& key) {
  errors_.verify();
  if (!texts(section, key)) return Value("");
  return player.read(storage_key(section, key));
}

void KeyValueStores::orv_ini_player_write(const Value& section, const Value& key,
                                          const Value& value) {
  errors_.verify();
  if (texts(section, key)) player.write(storage_key(section, key), value);
}

void KeyValueStores::orv_ini_player_delete(const Value& section, const Value& key) {
  errors_.verify();
  if (texts(section, key)) player.erase(storage_key(section, key));
}

bool KeyValueStores::orv_ini_player_exists(const Value& section, const Value& key) const {
  return player.exists(storage_key(section, key));
}

void KeyValueStores::register_handlers(MessageTable& m) {
  game.register_handlers(m);
  player.register_handlers(m);
  // All three numbers are read before any is stored, so a truncated message leaves the earlier
  // limits and login count together.
  m.on(msg::kLimits, [this](std::uint8_t, wire::Reader& r) {
    const std::int32_t g = r.s32();
    const std::int32_t p = r.s32();
    const std::uint32_t n = r.u32();
    if (!r.ok()) return;
    game_limit_ = g;
    player_limit_ = p;
    logins_ = n;
  });
}

}  // namespace cf::service
