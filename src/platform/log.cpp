/*
 * Stores each line; the precision in the format bounds the print, as a string view need not end in
 * a null.
 */
#include "platform/log.h"

#include <cstdio>

namespace cf {

void Log::debug(std::string_view line) {
  lines_.emplace_back(line);
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::error(std::string_view line) {
  lines_.emplace_back(line);
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace cf
