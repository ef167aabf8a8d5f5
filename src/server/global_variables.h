#pragma once
// The global variables that every client of the game shares: kept in the database, so that a
// restart of the service gives a new login the values it gave before.
#include <map>
#include <string>

#include "server/client_state.h"
#include "server/database.h"

namespace cf::server {

class GlobalVariables final {
 public:
  explicit GlobalVariables(Database& db);

  const std::map<std::string, PublishedVariable>& entries() const { return entries_; }
  // False for a new name beyond the limit: nothing is kept.
  bool put(const std::string& name, const PublishedVariable& v);

 private:
  Database& db_;
  std::map<std::string, PublishedVariable> entries_;
};

}  // namespace cf::server
