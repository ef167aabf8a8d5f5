#pragma once
// Password guessing made slow: after a few wrong passwords an account, and an address, wait a
// growing time before the next password is checked; and each holds a bounded share of the one
// hashing worker, so that a flood of guesses queues no one else's login behind it.
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "server/player_id.h"

namespace cf::server {

class LoginGuard final {
 public:
  using Clock = std::chrono::steady_clock;

  // `first_wait` follows the first wrong password beyond the free ones; each further doubles it.
  explicit LoginGuard(std::chrono::milliseconds first_wait) : first_wait_(first_wait) {}

  // Whether a password for the account, sent from the address, is checked now (`check`), is
  // told a wrong one unchecked (`wait`: a guess that came too soon after wrong ones), or waits
  // for a check of the same address to end (`busy`: its share of the worker is taken). An
  // admitted check holds its share until `done`.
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
  std::chrono::milliseconds wrong(Record& r, int free_wrong, Clock::time_point now) const;
  template <class Map>
  static void forget_idle(Map& records, Clock::time_point now);

  std::chrono::milliseconds first_wait_;
  std::unordered_map<std::int64_t, Record> accounts_;
  std::unordered_map<std::string, Record> addresses_;
};

}  // namespace cf::server
