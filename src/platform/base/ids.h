#pragma once
// Distinct id types for the engine's numbered things. An id of -1 names nothing.
#include <compare>
#include <cstdint>
#include <functional>

namespace cf {

template <class Tag>
struct Id {
  std::int32_t value = -1;

  constexpr Id() = default;
  constexpr explicit Id(std::int32_t v) : value(v) {}
  constexpr bool valid() const { return value >= 0; }
  constexpr explicit operator bool() const { return valid(); }
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads the defaulted comparison
  friend constexpr auto operator<=>(Id, Id) = default;
};

using SpriteId = Id<struct SpriteTag>;
using SoundId = Id<struct SoundTag>;
using FontId = Id<struct FontTag>;
using RoomId = Id<struct RoomTag>;
using KindId = Id<struct KindTag>;
using ScriptId = Id<struct ScriptTag>;
using SurfaceId = Id<struct SurfaceTag>;
using EmitterId = Id<struct EmitterTag>;
using SocketId = Id<struct SocketTag>;

// A live instance: slot and generation. A handle to a destroyed instance finds nothing, even when
// its slot has been reused.
struct InstanceHandle {
  std::uint32_t slot = 0xFFFFFFFFu;
  std::uint32_t generation = 0;
  constexpr bool valid() const { return slot != 0xFFFFFFFFu; }
  constexpr explicit operator bool() const { return valid(); }
  friend constexpr bool operator==(InstanceHandle, InstanceHandle) = default;
};

// A playing sound, for stopping it or changing its gain.
struct SoundHandle {
  std::int64_t value = -1;
  constexpr bool valid() const { return value >= 0; }
  friend constexpr bool operator==(SoundHandle, SoundHandle) = default;
};

}  // namespace cf

template <class Tag>
struct std::hash<cf::Id<Tag>> {
  std::size_t operator()(cf::Id<Tag> id) const noexcept {
    return std::hash<std::int32_t>{}(id.value);
  }
};
template <>
struct std::hash<cf::InstanceHandle> {
  std::size_t operator()(cf::InstanceHandle h) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{h.generation} << 32) | h.slot);
  }
};
