#include "platform/random.h"

#include <cstdint>
#include <utility>

namespace cf {
namespace {

// 53 random bits as a fraction in [0, 1): the same on every standard library.
double unit(std::mt19937_64& gen) {
  return static_cast<double>(gen() >> 11) * 0x1.0p-53;
}

}  // namespace

double Random::real(double n) {
  return unit(gen_) * n;
}

double Random::range(double lo, double hi) {
  return lo + unit(gen_) * (hi - lo);
}

std::int64_t Random::integer(std::int64_t n) {
  if (n <= 0) return 0;
  // Rejecting the top remainder keeps every value equally likely.
  std::uint64_t span = static_cast<std::uint64_t>(n) + 1;
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do {
    r = gen_();
  } while (r >= limit);
  return static_cast<std::int64_t>(r % span);
}

std::int64_t Random::integer_range(std::int64_t lo, std::int64_t hi) {
  if (hi < lo) std::swap(lo, hi);
  return lo + integer(hi - lo);
}

}  // namespace cf
