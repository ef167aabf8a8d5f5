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

// The definitions of one kind by short name, and their short names in order of arrival. A
// definition under a name already held is dropped while the name is listed again.
class Definitions final {
 public:
  void define(Definition d);
  int count() const { return static_cast<int>(records_.size()); }
  std::string find(int i) const;
  std::string description(const std::string& name) const;
  Definition* get(const std::string& name);
  const Definition* get(const std::string& name) const;
  Definition* with_id(std::uint32_t id);
  void clear();

 private:
  std::unordered_map<std::string, Definition> records_;
  std::vector<std::string> order_;
};

class Achievements final {
 public:
  Achievements(Connection& connection, Errors& errors) : connection_(connection), errors_(errors) {}
  void register_handlers(MessageTable& messages);

  int orv_achievement_count() const { return defs_.count(); }
  std::string orv_achievement_find(int i) const { return defs_.find(i); }
  std::string orv_achievement_description(const std::string& name) const {
    return defs_.description(name);
  }
  bool orv_achievement_isreached(const std::string& name) const;
  void orv_achievement_reach(const std::string& name);
  void forget() { defs_.clear(); }

 private:
  Connection& connection_;
  Errors& errors_;
  Definitions defs_;
  std::unordered_map<std::uint32_t, std::string> names_by_id_;  // kept over a logout
};

class Statistics final {
 public:
  Statistics(Connection& connection, Errors& errors) : connection_(connection), errors_(errors) {}
  void register_handlers(MessageTable& messages);

  int orv_statistic_count() const { return defs_.count(); }
  std::string orv_statistic_find(int i) const { return defs_.find(i); }
  std::string orv_statistic_description(const std::string& name) const {
    return defs_.description(name);
  }
  double orv_statistic_get(const std::string& name) const;
  void orv_statistic_set(const std::string& name, const Value& value);
  void forget() { defs_.clear(); }

 private:
  Connection& connection_;
  Errors& errors_;
  Definitions defs_;
};

}  // namespace cf::service
