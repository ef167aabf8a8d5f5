#pragma once
// Bytes on the wire are kept in std::string: it is a contiguous, growable byte buffer that
// every layer already speaks, and views of it cost nothing.
#include <string>
#include <string_view>

namespace cf::wire {

using Bytes = std::string;
using BytesView = std::string_view;

}  // namespace cf::wire
