#pragma once
// Password guessing made slow: after a few wrong passwords an account, and an address, wait a
// growing time before the next password is checked; and each holds a bounded share of the one
// hashing worker, so that a flood of guesses queues no one else's login behind it.
//
// An account's wait holds the addresses that have used up their mistypes on it, not the others:
// a guesser cannot keep the owner out from elsewhere. Many addresses guessing one account each
// get those few mistypes, and only so many addresses are told apart; past them the account's
// wait holds every address, its owner's too, since he cannot be told from them.
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/player_id.h"

namespace cf::server {

class LoginGuard final {
 public:
  using Clock = std::chrono::steady_clock;

  // `first_wait` follows the first wrong password beyond the free ones; each further doubles it.
  explicit LoginGuard(std::chrono::milliseconds first_wait) : first_wait_(first_wait) {}

  // Whether a password for the account, sent from the address, is checked now (`check`), is
  // told a wrong one unchecked (`wait`: a guess that came too soon after wrong ones), or waits
  // for a check to end (`busy`: the address's share of the worker is taken, or the account is
  // being checked). An admitted check holds its share until `done`.
  enum class Admission { check, wait, busy };
  Admission admit(PlayerId account, const std::string& address, Clock::time_point now);

  // What a wrong password started: how long the account and the address now wait (zero for
  // none), for the log.
  struct Waits {
    std::chrono::milliseconds account{0};
    std::chrono::milliseconds address{0};
  };
  Waits done(PlayerId account, const std::string& address, bool right, Clock::time_point now);

 private:
  struct Record {
    int wrong = 0;
    int checking = 0;
    Clock::time_point free_at{};
    Clock::time_point last_wrong{};
  };
  // An account's record also counts its wrong passwords by the address they came from, for as
  // long as it keeps its count.
  struct Guesser {
    std::string address;
    int wrong = 0;
  };
  struct AccountRecord : Record {
    std::vector<Guesser> guessers;
    bool holds(const std::string& address) const;
    bool holds_anyone() const;
    void count_wrong_from(const std::string& address);
    void forgive(const std::string& address);
  };
  std::chrono::milliseconds wrong(Record& r, int free_wrong, Clock::time_point now) const;
  template <class Map>
  static void forget_idle(Map& records, Clock::time_point now);

  std::chrono::milliseconds first_wait_;
  std::unordered_map<std::int64_t, AccountRecord> accounts_;
  std::unordered_map<std::string, Record> addresses_;
};

}  // namespace cf::server
