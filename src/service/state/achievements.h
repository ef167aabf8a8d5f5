#pragma once
// Achievements and statistics that the service defines per game; the player's values arrive
// after the login, and what the game reaches or sets is sent.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/value.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/message_table.h"

namespace cf::service {

struct Definition {
  std::uint32_t id = 0;
  std::string text;
  std::string short_name;
  double value = 0;
};

class Achievements final {
 public:
  Achievements(Connection& connection, Errors& errors) : connection_(connection), errors_(errors) {}
  void register_handlers(MessageTable& messages);

  int orv_achievement_count() const { return static_cast<int>(records_.size()); }
  std::string orv_achievement_find(int i) const;
  std::string orv_achievement_description(const std::string& name) const;
  bool orv_achievement_isreached(const std::string& name) const;
  void orv_achievement_reach(const std::string& name);
  void forget();

 private:
  Connection& connection_;
  Errors& errors_;
  std::unordered_map<std::string, Definition> records_;
  std::vector<std::string> order_;
  std::unordered_map<std::uint32_t, std::string> names_by_id_;  // kept over a logout
};

class Statistics final {
 public:
  Statistics(Connection& connection, Errors& errors) : connection_(connection), errors_(errors) {}
  void register_handlers(MessageTable& messages);

  int orv_statistic_count() const { return static_cast<int>(records_.size()); }
  std::string orv_statistic_find(int i) const;
  std::string orv_statistic_description(const std::string& name) const;
  double orv_statistic_get(const std::string& name) const;
  void orv_statistic_set(const std::string& name, const Value& value);
  void forget();

 private:
  Connection& connection_;
  Errors& errors_;
  std::unordered_map<std::string, Definition> records_;
  std::vector<std::string> order_;
};

}  // namespace cf::service
