#pragma once
// The service's two key-value stores, one per game (also the game's remote configuration) and
// one per player. Reads come from the local copy; a write changes the copy at once and is sent
// only when it changes something.
#include <string>
#include <unordered_map>

#include "platform/base/value.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/message_table.h"
#include "service/wire/slots.h"

namespace cf::service {

// One store's copy and its messages.
class Store final {
 public:
  struct Messages {
    std::uint8_t write;
    std::uint8_t erase;
    wire::VariableKind kind;
  };
  Store(Connection& connection, Messages messages) : connection_(connection), m_(messages) {}

  bool exists(const std::string& key) const { return values_.contains(key); }
  bool isreal(const std::string& key) const;
  double read_real(const std::string& key) const;
  std::string read_string(const std::string& key) const;
  Value read(const std::string& key) const;
  void write(const std::string& key, const Value& value);
  void erase(const std::string& key);
  std::size_t size() const;
  void register_handlers(MessageTable& messages);
  void clear() { values_.clear(); }

 private:
  Connection& connection_;
  Messages m_;
  std::unordered_map<std::string, Value> values_;
};

class KeyValueStores final {
 public:
  KeyValueStores(Connection& connection, Errors& errors);
  void register_handlers(MessageTable& messages);

  Value orv_ini_game_read(const Value& section, const Value& key);
  Value orv_ini_game_write(const Value& section, const Value& key, const Value& value);
  Value orv_ini_game_delete(const Value& section, const Value& key);
  bool orv_ini_game_exists(const Value& section, const Value& key) const;
  Value orv_ini_player_read(const Value& section, const Value& key);
  void orv_ini_player_write(const Value& section, const Value& key, const Value& value);
  void orv_ini_player_delete(const Value& section, const Value& key);
  bool orv_ini_player_exists(const Value& section, const Value& key) const;
  std::size_t orv_ini_game_size() const { return game.size(); }
  std::size_t orv_ini_player_size() const { return player.size(); }
  double orv_ini_game_size_limit() const { return game_limit_; }
  double orv_ini_player_size_limit() const { return player_limit_; }
  double orv_info_login_count() const { return logins_; }

  void forget() { player.clear(); }

  Store game;
  Store player;

 private:
  bool texts(const Value& section, const Value& key);

  Connection& connection_;
  Errors& errors_;
  double game_limit_ = 0, player_limit_ = 0, logins_ = 0;
};

// section + ">" + key.
std::string storage_key(const Value& section, const Value& key);

}  // namespace cf::service
