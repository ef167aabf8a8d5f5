/*
 * Checks frame building and cutting against fixed bytes and at the lengths where the prefix grows.
 * A frame is a length prefix, an id byte and the payload, and the length counts the id as well.
 * The cutter takes whole frames off the front of a stream and leaves an unfinished one in rest(),
 * prefix included, so that it can be completed later.
 */
#include "service/wire/frame.h"

#include <gtest/gtest.h>

#include "hex.h"

namespace cf::wire {
namespace {

using test::from_hex;
using test::to_hex;

TEST(FramePrefix, WorkedValuesEncodeAndDecode) {
  struct Case {
    std::uint32_t length;
    const char* prefix;
  };
  // Each byte carries seven bits of the length above a low bit that says whether another byte
  // follows, lowest bits first. 128 has seven zero bits and then a 1, giving 01 02.
  const Case cases[] = {{1, "02"},
                        {127, "FE"},
                        {128, "01 02"},
                        {16383, "FF FE"},
                        {16384, "01 01 02"},
                        {2097151, "FF FF FE"},
                        {2097152, "01 01 01 02"},
                        {(1u << 28) - 1, "FF FF FF FE"}};
  for (const auto& c : cases) {
    Bytes out;
    append_prefix(out, c.length);
    EXPECT_EQ(to_hex(out), c.prefix) << c.length;
    const auto p = read_prefix(out);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->length, c.length);
    EXPECT_EQ(p->size, out.size());
  }
}

// The low bit of 03 announces a further byte, but four is the limit: AA stays outside, and the
// length is 1 << 21.
TEST(FramePrefix, FourthByteEndsThePrefixWhateverItsLowBit) {
  const auto p = read_prefix(from_hex("01 01 01 03 AA"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->size, 4u);
  EXPECT_EQ(p->length, 1u << 21);
}

TEST(FramePrefix, IncompletePrefixWaits) {
  EXPECT_FALSE(read_prefix(from_hex("01")));
  EXPECT_FALSE(read_prefix(""));
}

TEST(Frame, EmptyPayloadIsTwoBytesAndPingReplyIs0264) {
  Bytes out;
  append_frame(out, 100, "");
  EXPECT_EQ(to_hex(out), "02 64");
}

TEST(Frame, PayloadOf16382GetsTwoPrefixBytesAnd16383Three) {
  Bytes a, b;
  // With the id the lengths are 16383, the largest that fits 14 bits, and 16384.
  append_frame(a, 7, Bytes(16382, 'x'));
  append_frame(b, 7, Bytes(16383, 'x'));
  EXPECT_EQ(a.size(), 2 + 1 + 16382u);
  EXPECT_EQ(b.size(), 3 + 1 + 16383u);
}

TEST(Frame, PayloadInPartsIsTheFrameOfThePartsJoined) {
  // Around the second prefix byte, with empty parts, after bytes already waiting.
  for (const std::size_t tail : {0u, 1u, 124u, 125u, 126u, 200u}) {
    // A tail of 1 makes the length 1 + 3 + 1 = 5, with one prefix byte; 124 makes it 128, the
    // first that needs two.
    const Bytes rest(tail, 'r');
    Bytes joined = "waiting";
    // Written as one literal, "ab" would be read as further hex digits of the escape.
    append_frame(joined, 9, "\x05" + std::string("ab") + rest);
    Bytes parts = "waiting";
    append_frame(parts, 9, {"\x05", "", "ab", rest});
    EXPECT_EQ(to_hex(parts), to_hex(joined)) << tail;
  }
}

TEST(Frame, U16FrameCountsTheIdAndRefusesOversizedPayloads) {
  Bytes out;
  EXPECT_TRUE(append_u16_frame(out, 1, "abc"));
  EXPECT_EQ(to_hex(out), "04 00 01 61 62 63");
  Bytes big;
  // The id makes this 65536, one more than a u16 holds; nothing may be appended on refusal.
  EXPECT_FALSE(append_u16_frame(big, 1, Bytes(0xFFFF, 'x')));
  EXPECT_TRUE(big.empty());
}

TEST(FrameCutter, CutsWholeFramesInOrderAndLeavesThePartialTail) {
  Bytes stream;
  append_frame(stream, 10, "ab");
  append_frame(stream, 11, "");
  // 08 stands for a length of 4, the id and three payload bytes, of which one is there.
  stream += from_hex("08 0C 01");  // a third frame, cut inside its payload
  FrameCutter cutter(stream);
  auto first = cutter.next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->frame.id, 10);
  EXPECT_EQ(first->frame.payload, "ab");
  auto second = cutter.next();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->frame.id, 11);
  EXPECT_EQ(second->frame.payload, "");
  EXPECT_FALSE(cutter.next());
  EXPECT_EQ(to_hex(cutter.rest()), "08 0C 01");
}

TEST(FrameCutter, ZeroLengthFrameComesOutEmptyAndTheNextFrameFollows) {
  Bytes stream = from_hex("00");
  append_frame(stream, 5, "z");
  FrameCutter cutter(stream);
  const auto zero = cutter.next();
  ASSERT_TRUE(zero);
  // A zero length leaves no room even for an id, so the flag must be checked before the frame is
  // used.
  EXPECT_TRUE(zero->empty);
  const auto next = cutter.next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->frame.id, 5);
  EXPECT_EQ(cutter.rest(), "");
}

TEST(FrameCutter, PrefixCutInsideWaitsWhole) {
  const Bytes stream = from_hex("01");
  FrameCutter cutter(stream);
  EXPECT_FALSE(cutter.next());
  EXPECT_EQ(cutter.consumed(), 0u);
}

}  // namespace
}  // namespace cf::wire
