#pragma once
// Global variables: named values shared by every client of the game. The local copy changes at
// once; each change is sent once per step while logged in.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/value.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/message_table.h"

namespace cf::service {

class GlobalVariables final {
 public:
  GlobalVariables(Connection& connection, Errors& errors)
      : connection_(connection), errors_(errors) {}
  void register_handlers(MessageTable& messages);

  bool orv_global_exists(const std::string& name) const { return values_.contains(name); }
  bool orv_global_isreal(const std::string& name) const;
  double orv_global_get_real(const std::string& name) const;
  std::string orv_global_get_string(const std::string& name) const;
  Value orv_global_get(const std::string& name) const;
  void orv_global_set_real(const std::string& name, double value) { store(name, Value(value)); }
  void orv_global_set_string(const std::string& name, const std::string& value) {
    store(name, Value(value));
  }
  void orv_global_set(const std::string& name, const Value& value);

  void send_changes();
  void forget();

 private:
  void store(const std::string& name, Value value);

  Connection& connection_;
  Errors& errors_;
  std::unordered_map<std::string, Value> values_;
  std::unordered_map<std::string, double> precision_;
  std::vector<std::string> changed_;
};

}  // namespace cf::service
