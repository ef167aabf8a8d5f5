#pragma once
// The identifier of a synchronised instance: the u16 id on the wire plus a fixed base. A distinct
// type from an instance handle, so that the two can never be taken for each other.
#include <compare>
#include <cstdint>
#include <functional>

namespace cf::service {

inline constexpr std::int64_t kSyncIdBase = 1000000;

struct SyncId {
  std::int64_t value = -1;  // -1: none

  constexpr SyncId() = default;
  constexpr explicit SyncId(std::int64_t v) : value(v) {}
  static constexpr SyncId from_wire(std::uint16_t w) { return SyncId(kSyncIdBase + w); }
  constexpr std::uint16_t wire() const { return static_cast<std::uint16_t>(value - kSyncIdBase); }
  constexpr bool valid() const { return value >= kSyncIdBase; }
  friend constexpr auto operator<=>(SyncId, SyncId) = default;
};

}  // namespace cf::service

template <>
struct std::hash<cf::service::SyncId> {
  std::size_t operator()(cf::service::SyncId id) const noexcept {
    return std::hash<std::int64_t>{}(id.value);
  }
};
