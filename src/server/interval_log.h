#pragma once
// A line about an event that a client can repeat at will (a refused connection or write, a
// failed accept, a late request) is written at most once an interval, so that a flood costs the
// log one line an interval however fast it comes. The events in between are counted, and the
// next line says how many there were.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace cf::server {

class IntervalLog final {
 public:
  using Clock = std::chrono::steady_clock;

  explicit IntervalLog(Clock::duration interval) : interval_(interval) {}

  // Counts one event. When its line is due, answers the words to end that line with: nothing,
  // or how many events went unlogged since the last line. Otherwise answers no value, and the
  // event is only counted.
  std::optional<std::string> note(Clock::time_point now = Clock::now());

 private:
  Clock::duration interval_;
  std::optional<Clock::time_point> logged_;
  std::size_t unlogged_ = 0;
};

}  // namespace cf::server
