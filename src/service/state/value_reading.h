#pragma once
// How the client reads a held value as a number and compares values.
#include <cstdlib>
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

}  // namespace cf::service
