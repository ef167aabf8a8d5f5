#pragma once
// The 64-bit number the service gives each logged-in player; on the wire a u32 low half, then
// a u32 high half. Never held in a double, which would lose the low bits of large ids.
#include <compare>
#include <cstdint>
#include <functional>

namespace cf {

struct PlayerId {
  std::int64_t value = 0;

  constexpr PlayerId() = default;
  constexpr explicit PlayerId(std::int64_t v) : value(v) {}
  static constexpr PlayerId from_halves(std::uint32_t low, std::uint32_t high) {
    return PlayerId(static_cast<std::int64_t>((std::uint64_t{high} << 32) | low));
  }
  constexpr std::uint32_t low() const { return static_cast<std::uint32_t>(bits() & 0xFFFFFFFFu); }
  constexpr std::uint32_t high() const { return static_cast<std::uint32_t>(bits() >> 32); }
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads the defaulted comparison
  friend constexpr auto operator<=>(PlayerId, PlayerId) = default;

 private:
  constexpr std::uint64_t bits() const { return static_cast<std::uint64_t>(value); }
};

}  // namespace cf

template <>
struct std::hash<cf::PlayerId> {
  std::size_t operator()(cf::PlayerId id) const noexcept {
    return std::hash<std::int64_t>{}(id.value);
  }
};
