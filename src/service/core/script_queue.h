#pragma once
// Entries for the receive step to run: a script number, or the queued login.
#include <deque>
#include <utility>

namespace cf::service {

inline constexpr int kQueuedLogin = -3;

class ScriptQueue final {
 public:
  void push(int entry) { entries_.push_back(entry); }
  // The entries present now, each taken once; those pushed meanwhile wait for the next step.
  std::deque<int> take() { return std::exchange(entries_, {}); }
  bool holds_login() const;
  bool empty() const { return entries_.empty(); }

 private:
  std::deque<int> entries_;
};

inline bool ScriptQueue::holds_login() const {
  for (const int e : entries_) {
    if (e == kQueuedLogin) return true;
  }
  return false;
}

}  // namespace cf::service
