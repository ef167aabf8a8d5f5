/*
 * Lets the first event through at once, then one per interval, each with the count of those held
 * back before it.
 */
#include "server/interval_log.h"

#include <fmt/core.h>

namespace cf::server {

std::optional<std::string> IntervalLog::note(Clock::time_point now) {
  if (logged_ && now - *logged_ < interval_) {
    ++unlogged_;
    return std::nullopt;
  }
  std::string more =
      unlogged_ > 0 ? fmt::format(" (with {} more since the last report)", unlogged_) : "";
  unlogged_ = 0;
  logged_ = now;
  return more;
}

}  // namespace cf::server
