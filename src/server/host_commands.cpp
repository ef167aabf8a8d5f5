/*
 * Runs a single command of the host on the data folder's database, applying the schema before
 * anything touches the tables and going through the same stores as the server, so that the same
 * bounds hold.
 */
#include "server/host_commands.h"

#include <charconv>

#include "server/account_store.h"
#include "server/database.h"
#include "server/game_store.h"
#include "server/schema.h"

namespace cf::server {

bool host_make_moderator(const std::filesystem::path& data_dir, const std::string& name) {
  auto db = std::make_unique<Database>(data_dir / "orvane.sqlite");
  apply_schema(*db);
  return AccountStore(*db).set_moderator(name, true);
}

bool host_store(const std::filesystem::path& data_dir, const std::string& section,
                const std::string& key, const std::string& value) {
  std::filesystem::create_directories(data_dir);
  auto db = std::make_unique<Database>(data_dir / "orvane.sqlite");
  apply_schema(*db);
  GameStore store(*db);
  double number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The number must reach to the end of the text: "1.5" is stored as a number, while "1.5x", "+5"
  // and an empty value stay text.
  const bool numeric = !value.empty() && ec == std::errc() && end == value.data() + value.size();
  return store.put(section + ">" + key, numeric ? StoredValue(number) : StoredValue(value));
}

}  // namespace cf::server
