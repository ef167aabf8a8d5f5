#pragma once
// An instance handle carried through an action's arguments, which hold numbers and texts.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/ids.h"
#include "platform/base/value.h"

namespace cf::service {

inline Value handle_value(InstanceHandle h) {
  if (!h.valid()) return Value(-1.0);
  return Value(static_cast<double>(h.generation) * 4294967296.0 + h.slot);
}

// The handle as the debug lines show it: the number it travels as.
inline std::string handle_text(InstanceHandle h) {
  return std::to_string(static_cast<std::int64_t>(handle_value(h).number()));
}

inline InstanceHandle value_handle(const Value& v) {
  const double n = v.number();
  if (!v.is_number() || !(n >= 0) || n >= 9007199254740992.0) return {};
  const double generation = std::floor(n / 4294967296.0);
  return InstanceHandle{static_cast<std::uint32_t>(n - generation * 4294967296.0),
                        static_cast<std::uint32_t>(generation)};
}

}  // namespace cf::service
