#pragma once
// How the client reads a held value as a number and compares values.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/value.h"

namespace cf::service {

// A number, or the number a numeric text gives; any other text counts as 0.
inline double number_of(const Value& v) {
  if (v.is_number()) return v.number();
  const std::string& t = v.text();
  char* end = nullptr;
  const double n = std::strtod(t.c_str(), &end);
  return (end != t.c_str() && *end == '\0') ? n : 0.0;
}

// A held value read as a number or a text: 0 and "" for the other kind or for nothing held.
inline double real_of(const std::optional<Value>& v) {
  return v && v->is_number() ? v->number() : 0.0;
}
inline std::string text_of(const std::optional<Value>& v) {
  return v && v->is_text() ? v->text() : std::string();
}
template <class Map>
std::optional<Value> held_in(const Map& map, const std::string& key) {
  const auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace cf::service
