/*
 * Formats numbers and Values for display and gives access to a Value's text.
 */
#include "platform/base/value.h"

#include <cmath>
#include <cstdio>

namespace cf {

const std::string& Value::text() const {
  // Static, so that the reference returned for a number outlives the call.
  static const std::string empty;
  return is_text() ? std::get<std::string>(v_) : empty;
}

std::string to_display(double n) {
  if (std::isnan(n)) return "NaN";
  if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
  char buf[64];
  if (n == std::floor(n) && std::fabs(n) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", n);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", n);
  }
  std::string s = buf;
  // Negative zero counts as whole and prints as "-0", so its sign is dropped.
  if (s == "-0") s = "0";
  return s;
}

std::string to_display(const Value& v) {
  return v.is_text() ? v.text() : to_display(v.number());
}

}  // namespace cf
