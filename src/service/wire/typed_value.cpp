/*
 * Encodes a text or number as a type byte followed by as few bytes as the allowed error p permits,
 * and decodes it. choose_send_type() picks the type, write_value_bytes() writes what the type
 * calls for, and read_value() reverses both. Small integers and the lengths of short texts live in
 * the type byte itself. The remaining numbers use a scaled magnitude, or a float or double when no
 * scale is close enough.
 */
#include "service/wire/typed_value.h"

#include <cmath>

namespace cf::wire {

namespace {

constexpr double kTolerance = 0.00001;

struct FixedPoint {
  int factor = 0;  // index into kScaleFactors
  int width = 0;   // bytes
};

// Up to 3 bytes the length is part of the type; up to 255 it takes one byte, beyond that a u16.
std::uint8_t text_type(std::size_t bytes) {
  if (bytes <= 3) return static_cast<std::uint8_t>(send_type::kShortText + bytes);
  return bytes <= 255 ? send_type::kText : send_type::kLongText;
}

// Tries each width from 1 to 4 bytes with each scale factor. The caller seeds best_error with p
// and best_width with the fallback's size, so a candidate must beat the plain float or double. A
// result of nullopt means none did.
std::optional<FixedPoint> best_fixed_point(double magnitude, double& best_error, int& best_width) {
  std::optional<FixedPoint> best;
  for (int n = 1; n <= 4; ++n) {
    const double limit = std::ldexp(1.0, 8 * n);
    // Written as a negation so that NaN is skipped as well. A magnitude of 300 skips one byte
    // (limit 256) and starts at two (limit 65536).
    if (!(magnitude < limit)) continue;
    for (int i = 0; i < kScaleFactorCount; ++i) {
      const double f = kScaleFactors[i];
      if (!(magnitude * f < limit)) continue;
      const double r = std::floor(magnitude * f);
      const double e = std::fabs(magnitude - r / f);
      // A candidate wins by being clearly more accurate without being wider, or by being narrower
      // and no less accurate.
      if ((e + kTolerance < best_error && n <= best_width) || (e <= best_error && n < best_width)) {
        best = FixedPoint{i, n};
        best_error = e;
        best_width = n;
      }
    }
    if (best_error <= kTolerance) break;
  }
  return best;
}

}  // namespace

std::uint8_t choose_send_type(const Value& v, double p) {
  if (v.is_text()) return text_type(v.text().size());
  const double x = v.number();
  // The fraction is dropped, not rounded: with p of 0.01, 5.004 goes as 5, but 4.999 does not
  // qualify.
  if (x >= -64 && x <= 63 && x - std::floor(x) < p) {
    return static_cast<std::uint8_t>(send_type::kSmallInteger + std::floor(x) + 64);
  }
  const bool needs_double = x < -1e38 || x > 1e38 || p < kTolerance;
  const std::uint8_t fallback = needs_double ? send_type::kF64 : send_type::kF32;
  int best_width = needs_double ? 8 : 4;
  double best_error = p;
  const auto fixed = best_fixed_point(std::fabs(x), best_error, best_width);
  if (!fixed) return fallback;
  // Bit 0 is the sign, bits 1-2 the width less one, and the bits above the factor index: index 2,
  // two bytes, negative gives 16 + 2 + 1 = 19.
  return static_cast<std::uint8_t>(fixed->factor * 8 + (fixed->width - 1) * 2 + (x < 0 ? 1 : 0));
}

void write_value_bytes(Writer& w, const Value& v, std::uint8_t type) {
  if (type >= send_type::kSmallInteger) return;
  const std::string& text = v.text();
  switch (type) {
    case send_type::kF64:
      w.f64(v.number());
      return;
    case send_type::kF32:
      w.f32(static_cast<float>(v.number()));
      return;
    case send_type::kLongText:
      w.string(text);
      return;
    case send_type::kText:
      if (text.size() > 255) return w.fail();
      w.u8(static_cast<std::uint8_t>(text.size()));
      w.chars(text);
      return;
    default:
      break;
  }
  if (type >= send_type::kShortText) {
    // The type may come from the caller, so a text of another length fails the writer instead of
    // shifting the fields after it.
    if (text.size() != static_cast<std::size_t>(type - send_type::kShortText)) return w.fail();
    w.chars(text);
    return;
  }
  const double f = kScaleFactors[(type >> 3) & 15];
  const int width = ((type >> 1) & 3) + 1;
  // Only the magnitude is written, since the sign is in the type: with a factor of 10, 2.5 travels
  // as 25.
  w.le(static_cast<std::uint64_t>(std::floor(std::fabs(v.number()) * f)),
       static_cast<std::size_t>(width));
}

void write_value(Writer& w, const Value& v, double p, std::optional<std::uint8_t> type) {
  const std::uint8_t t = type.value_or(choose_send_type(v, p));
  // The type byte is written even when the caller gave the type; write_value_bytes() alone suits a
  // receiver that already knows it.
  w.u8(t);
  write_value_bytes(w, v, t);
}

Value read_value(Reader& r, std::optional<std::uint8_t> type) {
  // A given type means that no type byte is read from the payload.
  const std::uint8_t t = type ? *type : r.u8();
  if (t >= send_type::kSmallInteger) return Value((t & 127) - 64);
  switch (t) {
    case send_type::kF64:
      return Value(r.f64());
    case send_type::kF32:
      return Value(static_cast<double>(r.f32()));
    case send_type::kLongText:
      return Value(r.string());
    case send_type::kText:
      return Value(r.chars(r.u8()));
    default:
      break;
  }
  // The larger type ranges have been dealt with above, so what remains below the short texts is
  // fixed point.
  if (t >= send_type::kShortText) return Value(r.chars(t - send_type::kShortText));
  const double f = kScaleFactors[(t >> 3) & 15];
  const double magnitude = static_cast<double>(r.le(((t >> 1) & 3) + 1)) / f;
  return Value((t & 1) != 0 ? -magnitude : magnitude);
}

}  // namespace cf::wire
