#pragma once
// The constants that every window document may use: colours, font sentinels and texts.
#include <string>
#include <utility>
#include <vector>

#include "platform/base/value.h"

namespace cf::layout {

std::vector<std::pair<std::string, Value>> global_constants(const std::string& web_host);

}  // namespace cf::layout
