#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace cf {

// Seeded chance: the same seed gives the same game.
class Random {
 public:
  explicit Random(std::uint64_t seed) : gen_(seed) {}
  double real(double n);                                         // uniform in [0, n)
  double range(double lo, double hi);                            // uniform in [lo, hi)
  std::int64_t integer(std::int64_t n);                          // uniform in 0..n inclusive
  std::int64_t integer_range(std::int64_t lo, std::int64_t hi);  // inclusive
  template <class T>
  const T& choose(const std::vector<T>& options) {
    return options[static_cast<std::size_t>(
        integer(static_cast<std::int64_t>(options.size()) - 1))];
  }
  void seed(std::uint64_t s) { gen_.seed(s); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace cf
