/*
 * Holds the shared variables in a map over a database table, with a running count of the bytes
 * they take. Loading and put both ask bytes_with for the total that a value would lead to, and
 * take that total over into bytes_ only along with the entry, so that count and map stay in step.
 */
#include "server/global_variables.h"

#include "server/game_store.h"
#include "server/held_size.h"
#include "server/limits.h"
#include "server/slot_tables.h"

namespace cf::server {

namespace {
std::size_t held(const std::string& name, const PublishedVariable& v) {
  return held_bytes(name, v.value.text());
}
}  // namespace

GlobalVariables::GlobalVariables(Database& db) : db_(db) {
  auto s = db_.prepare("SELECT name, send_type, num, txt FROM globals ORDER BY rowid");
  std::size_t left_out = 0;
  while (s.step()) {
    std::string name = s.text(0);
    const auto type = static_cast<std::uint8_t>(s.integer(1));
    const StoredValue stored = read_value_row(s, 2, 3);
    const Value value =
        is_text(stored) ? Value(std::get<std::string>(stored)) : Value(std::get<double>(stored));
    PublishedVariable v{value, type, slot_key(name, type)};
    const auto bytes = bytes_with(name, v);
    // A row past a bound is skipped and the loading goes on, so a smaller row after it may still
    // get in.
    if (!bytes || entries_.size() >= limits::kMaxGlobals) {
      ++left_out;
      continue;
    }
    bytes_ = *bytes;
    entries_[std::move(name)] = std::move(v);
  }
  report_left_out("the global variables", left_out);
}

std::optional<std::size_t> GlobalVariables::bytes_with(const std::string& name,
                                                       const PublishedVariable& v) const {
  if (name.size() > limits::kMaxVariableName || v.value.text().size() > limits::kMaxVariableBytes) {
    return std::nullopt;
  }
  const auto it = entries_.find(name);
  // What the name holds already comes off before the new value is added: a text of 4 bytes in
  // place of one of 10 lowers the total by 6.
  const std::size_t bytes =
      bytes_ - (it == entries_.end() ? 0 : held(it->first, it->second)) + held(name, v);
  if (bytes > limits::kMaxGlobalsBytes) return std::nullopt;
  return bytes;
}

GlobalVariables::Put GlobalVariables::put(const std::string& name, const PublishedVariable& v) {
  const auto bytes = bytes_with(name, v);
  if (!bytes) return Put::refused;
  auto it = entries_.find(name);
  // The limit on the count stops new names only; a known name can still change its value when the
  // map is full.
  if (it == entries_.end() && entries_.size() >= limits::kMaxGlobals) return Put::ignored;
  // The same value in the same form needs no write to the database, and the caller is told it is
  // stored.
  if (it != entries_.end() && it->second.send_type == v.send_type && it->second.value == v.value) {
    return Put::stored;
  }
  auto s = db_.prepare(
      "INSERT OR REPLACE INTO globals (name, send_type, num, txt) VALUES (?1, ?2, ?3, ?4)");
  s.bind(1, std::string_view(name)).bind(2, static_cast<std::int64_t>(v.send_type));
  write_value_row(
      s, 3, v.value.is_number() ? StoredValue(v.value.number()) : StoredValue(v.value.text()));
  s.run();
  entries_[name] = v;
  bytes_ = *bytes;
  return Put::stored;
}

}  // namespace cf::server
