#pragma once
// A stored value of the key-value stores and global variables: a number or a text.
#include <string>
#include <variant>

namespace cf::server {

using StoredValue = std::variant<double, std::string>;

inline bool is_text(const StoredValue& v) {
  return std::holds_alternative<std::string>(v);
}

}  // namespace cf::server
