/*
 * Checks how a value picks its encoding. A type byte comes first and says how the rest is laid
 * out: small integers sit in the type byte itself, other numbers are scaled to a whole number or
 * sent as a float, and texts carry their length. The precision passed in limits how far the
 * decoded number may stray from the original.
 */
#include "service/wire/typed_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "hex.h"

namespace cf::wire {
namespace {

using test::from_hex;
using test::to_hex;

Bytes encode(const Value& v, double p) {
  Bytes out;
  Writer w(out);
  write_value(w, v, p);
  return out;
}

// Insists that the value uses up its bytes exactly, so decoding also checks the length.
Value decode(const Bytes& bytes) {
  Reader r(bytes);
  Value v = read_value(r);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
  return v;
}

Bytes f32_bytes(float f) {
  Bytes out;
  Writer(out).f32(f);
  return out;
}

TEST(TypedValue, WorkedNumbersEncodeExactlyAndReadBack) {
  struct Case {
    double value;
    double precision;
    const char* bytes;
    double reads_as;
  };
  // 5 is C0 + 5, and -64 to 63 fill 80 to FF. 3.14159 is multiplied by 50 and rounded to 157 = 9D,
  // which reads back as 3.14, within 0.01. 63.999 needs the factor 1000: 63999 = F9FF, low byte
  // first. In the scaled forms here the lowest bit of the type is set for a negative number, as in
  // 08 against 09. With precision 0 the one-byte form is not used, and 5 becomes 00 05.
  const Case cases[] = {
      {5, 0.01, "C5", 5},
      {-64, 0.01, "80", -64},
      {63, 0.01, "FF", 63},
      {63.005, 0.01, "00 3F", 63},
      {63.5, 0.01, "08 7F", 63.5},
      {0.004, 0.01, "C0", 0},
      {-0.004, 0.01, "41 02", -0.004},
      {-1.5, 0.01, "09 03", -1.5},
      {3.14159, 0.01, "28 9D", 3.14},
      {256, 0.01, "02 00 01", 256},
      {51.2, 0.01, "12 00 01", 51.2},
      {65536, 0.01, "04 00 00 01", 65536},
      {63.999, 0.01, "4A FF F9", 63.999},
      {5, 0, "00 05", 5},
      {-5, 0, "01 05", -5},
      {300, 0.00001, "02 2C 01", 300},
  };
  for (const auto& c : cases) {
    const Bytes bytes = encode(c.value, c.precision);
    EXPECT_EQ(to_hex(bytes), c.bytes) << c.value << " at " << c.precision;
    EXPECT_DOUBLE_EQ(decode(bytes).number(), c.reads_as) << c.value;
  }
}

TEST(TypedValue, FloatsWhereNoFixedPointFits) {
  const Bytes big = encode(4294967296.0, 0.01);
  EXPECT_EQ(big, "\x7E" + f32_bytes(4294967296.0f));
  EXPECT_EQ(decode(big).number(), 4294967296.0);

  const Bytes fine = encode(1.2345, 0.00001);
  EXPECT_EQ(fine, "\x7E" + f32_bytes(1.2345f));
  EXPECT_EQ(decode(fine).number(), static_cast<double>(1.2345f));

  // 1e39 is beyond the range of an f32, so it takes the type byte and 8 bytes of f64.
  const Bytes huge = encode(1e39, 0.01);
  ASSERT_EQ(huge.size(), 9u);
  EXPECT_EQ(static_cast<unsigned char>(huge[0]), 0x7F);
  EXPECT_EQ(decode(huge).number(), 1e39);
}

TEST(TypedValue, TextsByByteLength) {
  // Up to three bytes the length is part of the type, 78 + length; then 7C brings a u8 length and
  // 7D a u16 one, 300 = 2C 01.
  EXPECT_EQ(to_hex(encode(Value(""), 0.01)), "78");
  EXPECT_EQ(to_hex(encode(Value("abc"), 0.01)), "7B 61 62 63");
  EXPECT_EQ(to_hex(encode(Value("abcd"), 0.01)), "7C 04 61 62 63 64");
  const std::string long_text(300, 'q');
  const Bytes bytes = encode(Value(long_text), 0.01);
  EXPECT_EQ(to_hex(bytes.substr(0, 3)), "7D 2C 01");
  EXPECT_EQ(decode(bytes).text(), long_text);
  // Two characters of two bytes each: four bytes, so the u8-length form.
  EXPECT_EQ(to_hex(encode(Value("\xC3\xA9\xC3\xA9"), 0.01)), "7C 04 C3 A9 C3 A9");
  for (const char* t : {"", "a", "abc", "abcd"})
    EXPECT_EQ(decode(encode(Value(t), 1)).text(), t);
}

TEST(TypedValue, ScaledMagnitudeOfExactlyTheWidthLimitTakesTheNextWidth) {
  // 128.5 needs factor 2, and 257 is too wide for one byte.
  EXPECT_EQ(to_hex(encode(128.5, 0.01)), "0A 01 01");
  EXPECT_EQ(to_hex(encode(256, 0.01)), "02 00 01");
}

TEST(TypedValue, ImpliedTypeWritesOnlyTheValueBytes) {
  Bytes out;
  Writer w(out);
  // The type is not in the bytes, so writer and reader must be given the same one.
  write_value_bytes(w, Value(300), 0x02);
  EXPECT_EQ(to_hex(out), "2C 01");
  Reader r(out);
  EXPECT_EQ(read_value(r, 0x02).number(), 300);
}

TEST(TypedValue, ShortReadFailsTheReader) {
  // Type 04 is followed by three value bytes, as 65536 shows above; here there are two.
  const Bytes truncated = from_hex("04 00 00");
  Reader r(truncated);
  read_value(r);
  EXPECT_FALSE(r.ok());
}

TEST(TypedValue, LongTextBeyondItsLengthFieldFailsTheWriter) {
  Bytes out;
  Writer w(out);
  write_value(w, Value(std::string(70000, 'x')), 0.01);
  EXPECT_TRUE(w.failed());
}

}  // namespace
}  // namespace cf::wire
