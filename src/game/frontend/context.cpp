/*
 * Reads remote configuration only while connected, and parses amounts strictly: a sign, point or
 * space in a text refuses it.
 */
#include "game/frontend/context.h"

#include <cmath>

namespace cf::front {

Value FrontInstance::remote(std::string_view section, std::string_view key) const {
  if (!connected()) return Value(std::string());
  return client().stores.orv_ini_game_read(Value(section), Value(key));
}

std::optional<double> whole_amount(const Value& v) {
  if (v.is_number()) {
    const double n = v.number();
    if (n >= 0 && std::floor(n) == n) return n;
    return std::nullopt;
  }
  const std::string& t = v.text();
  // Fifteen digits stay below 2^53, so the double holds the number exactly.
  if (t.empty() || t.size() > 15) return std::nullopt;
  double n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace cf::front
