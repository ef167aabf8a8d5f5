#pragma once
// The compact self-describing value: a `sendType` byte T and the bytes it announces. T picks,
// per value and requested precision, the narrowest of a small integer, a fixed-point number of
// 1 to 4 bytes, an f32, an f64 or a text.
#include <cstdint>
#include <optional>

#include "platform/base/value.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::wire {

namespace send_type {
inline constexpr std::uint8_t kShortText = 120;  // 120 + length, 0 to 3 bytes
inline constexpr std::uint8_t kText = 124;       // u8 length
inline constexpr std::uint8_t kLongText = 125;   // u16 length
inline constexpr std::uint8_t kF32 = 126;
inline constexpr std::uint8_t kF64 = 127;
inline constexpr std::uint8_t kSmallInteger = 128;  // bit 7: (T & 127) - 64
}  // namespace send_type

inline constexpr int kScaleFactorCount = 15;
// F(i) = {1, 2, 5}[i mod 3] x 10^(i div 3).
inline constexpr double kScaleFactors[kScaleFactorCount] = {
    1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000};

// The send type of `v` at precision `p`.
std::uint8_t choose_send_type(const Value& v, double p);

// Writes T (when `type` is empty, chosen for v and p) and then the value's bytes in form T.
void write_value(Writer& w, const Value& v, double p, std::optional<std::uint8_t> type = {});
// Only the value's bytes in form T (T implied by a name slot).
void write_value_bytes(Writer& w, const Value& v, std::uint8_t type);

// Reads T first when `type` is empty, then the value in form T.
Value read_value(Reader& r, std::optional<std::uint8_t> type = {});

}  // namespace cf::wire
