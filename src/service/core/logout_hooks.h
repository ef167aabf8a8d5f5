#pragma once
// What each feature does at a logout: destroy the other-player instances first, then, after
// the logout has gone out, forget the per-login records. Features register here.
#include <functional>
#include <vector>

namespace cf::service {

struct LogoutHooks {
  std::vector<std::function<void()>> before_send;
  std::vector<std::function<void()>> forget;
};

}  // namespace cf::service
