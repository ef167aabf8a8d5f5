#include "server/global_variables.h"

#include "server/limits.h"
#include "server/slot_tables.h"

namespace cf::server {

GlobalVariables::GlobalVariables(Database& db) : db_(db) {
  auto s = db_.prepare("SELECT name, send_type, num, txt FROM globals");
  while (s.step()) {
    std::string name = s.text(0);
    const auto type = static_cast<std::uint8_t>(s.integer(1));
    const Value value = s.is_null(2) ? Value(s.text(3)) : Value(s.real(2));
    entries_[name] = PublishedVariable{value, type, slot_key(name, type)};
  }
}

bool GlobalVariables::put(const std::string& name, const PublishedVariable& v) {
  auto it = entries_.find(name);
  if (it == entries_.end() && entries_.size() >= limits::kMaxGlobals) return false;
  if (it != entries_.end() && it->second.send_type == v.send_type && it->second.value == v.value) {
    return true;
  }
  auto s = db_.prepare(
      "INSERT OR REPLACE INTO globals (name, send_type, num, txt) VALUES (?1, ?2, ?3, ?4)");
  s.bind(1, std::string_view(name)).bind(2, static_cast<std::int64_t>(v.send_type));
  if (v.value.is_number()) {
    s.bind(3, v.value.number()).bind_null(4);
  } else {
    s.bind_null(3).bind(4, std::string_view(v.value.text()));
  }
  s.run();
  entries_[name] = v;
  return true;
}

}  // namespace cf::server
