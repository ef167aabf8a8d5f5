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
// Addresses an account tells apart, a player's own few many times over. During the account's
// wait an address that has had its free mistypes there and one more is held, as a lone owner
// is; so is every address once the account can tell no more apart.
constexpr std::size_t kGuessersPerAccount = 16;
constexpr auto kLongestWait = std::chrono::minutes(1);
// A record this long without a wrong password starts again from nothing.
constexpr auto kForgetAfter = std::chrono::minutes(15);
constexpr std::size_t kRecordsBeforeSweep = 4096;
}  // namespace

bool LoginGuard::AccountRecord::holds(const std::string& address) const {
  for (const Guesser& g : guessers) {
    if (g.address == address) return g.wrong > kFreeWrongPerAccount;
  }
  return guessers.size() >= kGuessersPerAccount;
}

bool LoginGuard::AccountRecord::holds_anyone() const {
  return guessers.size() >= kGuessersPerAccount ||
         std::any_of(guessers.begin(), guessers.end(),
                     [](const Guesser& g) { return g.wrong > kFreeWrongPerAccount; });
}

void LoginGuard::AccountRecord::count_wrong_from(const std::string& address) {
  for (Guesser& g : guessers) {
    if (g.address == address) {
      ++g.wrong;
      return;
    }
  }
  if (guessers.size() < kGuessersPerAccount) guessers.push_back({address, 1});
}

void LoginGuard::AccountRecord::forgive(const std::string& address) {
  std::erase_if(guessers, [&](const Guesser& g) { return g.address == address; });
}

LoginGuard::Admission LoginGuard::admit(PlayerId account, const std::string& address,
                                        Clock::time_point now) {
  auto a = accounts_.find(account.value);
  auto from = addresses_.find(address);
  if (a != accounts_.end() && now < a->second.free_at && a->second.holds(address))
    return Admission::wait;
  if (from != addresses_.end() && now < from->second.free_at) return Admission::wait;
  if ((a != accounts_.end() && a->second.checking >= kCheckingPerAccount) ||
      (from != addresses_.end() && from->second.checking >= kCheckingPerAddress))
    return Admission::busy;
  if (accounts_.size() >= kRecordsBeforeSweep) forget_idle(accounts_, now);
  if (addresses_.size() >= kRecordsBeforeSweep) forget_idle(addresses_, now);
  ++accounts_[account.value].checking;
  ++addresses_[address].checking;
  return Admission::check;
}

LoginGuard::Waits LoginGuard::done(PlayerId account, const std::string& address, bool right,
                                   Clock::time_point now) {
  AccountRecord& a = accounts_[account.value];
  Record& from = addresses_[address];
  --a.checking;
  --from.checking;
  if (right) {
    // The owner is back: his own mistypes are forgiven, and the account starts afresh unless
    // its wait still holds someone else. The address keeps its count.
    a.forgive(address);
    if (!a.holds_anyone()) {
      a.wrong = 0;
      a.free_at = {};
    }
    if (a.checking == 0 && a.wrong == 0 && a.guessers.empty()) accounts_.erase(account.value);
    return {};
  }
  if (now - a.last_wrong > kForgetAfter) a.guessers.clear();
  a.count_wrong_from(address);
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
