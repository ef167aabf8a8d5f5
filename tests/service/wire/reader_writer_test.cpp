/*
 * Checks Writer and Reader as a pair. A Writer appends to the byte string it is given and a Reader
 * walks over one from front to back, so fields must be read in the order and widths they were
 * written. A length that does not fit sets a flag, which the caller has to look up through failed
 * or ok.
 */
#include <gtest/gtest.h>

#include <limits>

#include "hex.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::wire {
namespace {

using test::to_hex;

TEST(ReaderWriter, FixedWidthFieldsAreLittleEndianAndRoundTrip) {
  Bytes out;
  Writer w(out);
  w.u8(0xAB);
  w.s8(-2);
  w.u16(0x1234);
  w.s16(-3);
  w.u32(0xDEADBEEF);
  w.s32(-5);
  w.f32(1.5f);
  w.f64(-2.25);
  w.id64(PlayerId::from_halves(1, 1));
  EXPECT_EQ(to_hex(out.substr(0, 8)), "AB FE 34 12 FD FF EF BE");
  Reader r(out);
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.s8(), -2);
  EXPECT_EQ(r.u16(), 0x1234);
  EXPECT_EQ(r.s16(), -3);
  EXPECT_EQ(r.u32(), 0xDEADBEEFu);
  EXPECT_EQ(r.s32(), -5);
  EXPECT_EQ(r.f32(), 1.5f);
  EXPECT_EQ(r.f64(), -2.25);
  EXPECT_EQ(r.id64().value, 4294967297);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(ReaderWriter, LargePlayerIdKeepsEveryBit) {
  // 2^63 - 2 needs more than the 53 bits of a double's mantissa, so a detour through double would
  // change it.
  const PlayerId id(std::numeric_limits<std::int64_t>::max() - 1);
  Bytes out;
  Writer(out).id64(id);
  Reader r(out);
  EXPECT_EQ(r.id64(), id);
}

TEST(Reader, CannotLeaveItsFrame) {
  const Bytes payload = "\x05\x00\x61";  // a wire string of 5 bytes with only 1 present
  Reader r(payload);
  EXPECT_EQ(r.string(), "");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.u32(), 0u);  // stays failed, reads nothing
  EXPECT_FALSE(r.ok());
}

TEST(Reader, WireStringIsCutAtAZeroByteButConsumesAllItsBytes) {
  // The size is given because the data contains zero bytes: 2 for the length, 4 for the text, 1
  // after it. The literal is split since the hex escape would otherwise take the letters a and b
  // as further digits.
  const Bytes payload(
      "\x04\x00"
      "ab\0c"
      "\x07",
      7);
  Reader r(payload);
  EXPECT_EQ(r.string(), "ab");
  EXPECT_EQ(r.u8(), 7);
  EXPECT_TRUE(r.ok());
}

TEST(Reader, NulTerminatedTextNeedsItsZero) {
  const Bytes good("code\0\x09", 6);
  Reader r(good);
  EXPECT_EQ(r.nul_terminated(), "code");
  EXPECT_EQ(r.u8(), 9);
  Reader bad("code");
  bad.nul_terminated();
  EXPECT_FALSE(bad.ok());
}

TEST(Reader, CharsOfZeroConsumeNothing) {
  Reader r("x");
  EXPECT_EQ(r.chars(0), "");
  EXPECT_EQ(r.remaining(), 1u);
}

TEST(Writer, TextLongerThanItsLengthFieldIsRefusedNotWrapped) {
  Bytes out;
  Writer w(out);
  // 65536 would wrap to 0 in a u16. The refusal leaves no bytes behind, not even the length.
  w.string(Bytes(65536, 'x'));
  EXPECT_TRUE(w.failed());
  EXPECT_TRUE(out.empty());
  Bytes ok;
  Writer w2(ok);
  w2.string(Bytes(65535, 'x'));
  EXPECT_FALSE(w2.failed());
  EXPECT_EQ(ok.size(), 65537u);
}

TEST(Writer, TextLengthCountsBytesNotCharacters) {
  Bytes out;
  Writer(out).string("\xC3\xA9");  // one character, two bytes
  EXPECT_EQ(to_hex(out), "02 00 C3 A9");
}

}  // namespace
}  // namespace cf::wire
