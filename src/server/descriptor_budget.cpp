#include "server/descriptor_budget.h"

#include <fmt/core.h>

#include <algorithm>

#include "server/limits.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace cf::server {

namespace {
// Everything but the game connections: standard streams, the loop's own descriptors, the
// listening sockets, the database with its journal, and the registration page's sockets.
constexpr std::size_t kKeptOpen = 64 + limits::kMaxWebConnections;

[[maybe_unused]] std::size_t connection_cap_for(std::size_t descriptor_limit) {
  if (descriptor_limit > 2 * kKeptOpen) {
    return std::min(limits::kMaxConnections, descriptor_limit - kKeptOpen);
  }
  return std::max<std::size_t>(1, descriptor_limit / 2);
}
}  // namespace

void raise_descriptor_limit() {
#ifndef _WIN32
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t wanted = limits::kMaxConnections + kKeptOpen;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  setrlimit(RLIMIT_NOFILE, &limit);
#endif
}

std::size_t connection_cap() {
#ifdef _WIN32
  // Sockets are handles there, without a per-process count.
  return limits::kMaxConnections;
#else
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return limits::kMaxConnections;
  }
  const std::size_t cap = connection_cap_for(static_cast<std::size_t>(limit.rlim_cur));
  if (cap < limits::kMaxConnections) {
    fmt::print("the limit of {} open files holds {} connections\n", limit.rlim_cur, cap);
  }
  return cap;
#endif
}

}  // namespace cf::server
