#pragma once
// The global variables that every client of the game shares: kept in the database, so that a
// restart of the service gives a new login the values it gave before.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "server/client_state.h"
#include "server/database.h"

namespace cf::server {

class GlobalVariables final {
 public:
  // Serves what the database holds within the bounds, the oldest first.
  explicit GlobalVariables(Database& db);

  const std::map<std::string, PublishedVariable>& entries() const { return entries_; }
  enum class Put {
    stored,
    ignored,  // a new name beyond the count
    refused,  // a name, a text or all the globals together past their bounds
  };
  // Nothing is kept unless stored.
  Put put(const std::string& name, const PublishedVariable& v);

 private:
  // What the globals would hold with the value under the name; nullopt past a bound.
  std::optional<std::size_t> bytes_with(const std::string& name, const PublishedVariable& v) const;

  Database& db_;
  std::map<std::string, PublishedVariable> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace cf::server
