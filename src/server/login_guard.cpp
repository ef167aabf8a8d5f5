#include "server/login_guard.h"

#include <algorithm>

namespace cf::server {

namespace {
// Mistypes that cost nothing: an address stands for a whole household or LAN party.
constexpr int kFreeWrongPerAccount = 3;
constexpr int kFreeWrongPerAddress = 10;
// Checks under way at once: one per account, a few per address (players behind one router who
// press Login together).
constexpr int kCheckingPerAccount = 1;
constexpr int kCheckingPerAddress = 4;
constexpr auto kLongestWait = std::chrono::minutes(1);
// A record this long without a wrong password starts again from nothing.
constexpr auto kForgetAfter = std::chrono::minutes(15);
constexpr std::size_t kRecordsBeforeSweep = 4096;
}  // namespace

LoginGuard::Admission LoginGuard::admit(PlayerId account, const std::string& address,
                                        Clock::time_point now) {
  auto a = accounts_.find(account.value);
  auto from = addresses_.find(address);
  if (a != accounts_.end() &&
      (now < a->second.free_at || a->second.checking >= kCheckingPerAccount))
    return Admission::wait;
  if (from != addresses_.end() && now < from->second.free_at) return Admission::wait;
  if (from != addresses_.end() && from->second.checking >= kCheckingPerAddress)
    return Admission::busy;
  if (accounts_.size() >= kRecordsBeforeSweep) forget_idle(accounts_, now);
  if (addresses_.size() >= kRecordsBeforeSweep) forget_idle(addresses_, now);
  ++accounts_[account.value].checking;
  ++addresses_[address].checking;
  return Admission::check;
}

LoginGuard::Waits LoginGuard::done(PlayerId account, const std::string& address, bool right,
                                   Clock::time_point now) {
  Record& a = accounts_[account.value];
  Record& from = addresses_[address];
  --a.checking;
  --from.checking;
  if (right) {
    // The owner is back: his account starts afresh, the address keeps its count.
    if (a.checking == 0) accounts_.erase(account.value);
    return {};
  }
  return {wrong(a, kFreeWrongPerAccount, now), wrong(from, kFreeWrongPerAddress, now)};
}

std::chrono::milliseconds LoginGuard::wrong(Record& r, int free_wrong,
                                            Clock::time_point now) const {
  if (now - r.last_wrong > kForgetAfter) r.wrong = 0;
  r.last_wrong = now;
  if (++r.wrong <= free_wrong) return {};
  const int doublings = std::min(r.wrong - free_wrong - 1, 16);
  const auto wait =
      std::min<std::chrono::milliseconds>(first_wait_ * (1 << doublings), kLongestWait);
  r.free_at = now + wait;
  return wait;
}

template <class Map>
void LoginGuard::forget_idle(Map& records, Clock::time_point now) {
  std::erase_if(records, [now](const auto& entry) {
    const Record& r = entry.second;
    return r.checking == 0 && now >= r.free_at && now - r.last_wrong > kForgetAfter;
  });
  if (records.size() < kRecordsBeforeSweep) return;
  // Many addresses at once: keep those that wait or are being checked.
  std::erase_if(records, [now](const auto& entry) {
    return entry.second.checking == 0 && now >= entry.second.free_at;
  });
}

}  // namespace cf::server
