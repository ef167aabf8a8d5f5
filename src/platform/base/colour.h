/*
 * Packs a colour into one number with red in the lowest byte, unpacks its channels, blends two
 * colours and names the common ones. Almost all of it is constexpr, so the named colours are
 * compile-time constants.
 */
#pragma once
// Colours are 24-bit numbers in blue-green-red order, as the game's data stores them.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cf {

// White unless given a value. For example, rgb(255, 160, 64) is stored as 0x40A0FF.
struct Colour {
  std::uint32_t bgr = 0xFFFFFF;

  constexpr Colour() = default;
  // Bits above the 24 are dropped, so they cannot make two equal colours compare as different.
  constexpr explicit Colour(std::uint32_t value) : bgr(value & 0xFFFFFFu) {}
  static constexpr Colour rgb(int r, int g, int b) {
    // Channels wrap instead of clamping: 256 becomes 0.
    return Colour(static_cast<std::uint32_t>((b & 255) << 16 | (g & 255) << 8 | (r & 255)));
  }
  constexpr int r() const { return static_cast<int>(bgr & 255); }
  constexpr int g() const { return static_cast<int>((bgr >> 8) & 255); }
  constexpr int b() const { return static_cast<int>((bgr >> 16) & 255); }
  friend constexpr bool operator==(Colour, Colour) = default;
};

// The colour a fraction t (0..1) of the way from a to b, channels rounded and clamped.
inline Colour merge_colour(Colour a, Colour b, double t) {
  auto mix = [t](int x, int y) {
    // Halfway from 0 to 255 is 127.5, which rounds to 128. A t outside 0..1 overshoots, as 100 to
    // 200 at t = 2 gives 300, and the clamp holds it at 255 where rgb would wrap it to 44.
    return std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 0, 255);
  };
  return Colour::rgb(mix(a.r(), b.r()), mix(a.g(), b.g()), mix(a.b(), b.b()));
}

namespace colours {
inline constexpr Colour white = Colour::rgb(255, 255, 255);
inline constexpr Colour black = Colour::rgb(0, 0, 0);
inline constexpr Colour red = Colour::rgb(255, 0, 0);
// Half-strength green; the full 255 is lime.
inline constexpr Colour green = Colour::rgb(0, 128, 0);
inline constexpr Colour lime = Colour::rgb(0, 255, 0);
inline constexpr Colour blue = Colour::rgb(0, 0, 255);
inline constexpr Colour yellow = Colour::rgb(255, 255, 0);
inline constexpr Colour orange = Colour::rgb(255, 160, 64);
inline constexpr Colour gray = Colour::rgb(128, 128, 128);
inline constexpr Colour silver = Colour::rgb(192, 192, 192);
inline constexpr Colour dkgray = Colour::rgb(64, 64, 64);
// The same value as silver, so the two compare equal.
inline constexpr Colour ltgray = Colour::rgb(192, 192, 192);
inline constexpr Colour aqua = Colour::rgb(0, 255, 255);
inline constexpr Colour fuchsia = Colour::rgb(255, 0, 255);
inline constexpr Colour maroon = Colour::rgb(128, 0, 0);
inline constexpr Colour navy = Colour::rgb(0, 0, 128);
inline constexpr Colour olive = Colour::rgb(128, 128, 0);
inline constexpr Colour purple = Colour::rgb(128, 0, 128);
inline constexpr Colour teal = Colour::rgb(0, 128, 128);
}  // namespace colours

}  // namespace cf
