/*
 * Pins down how a position update is packed. write_position is told which values changed, writes
 * them in a compact form and returns a mask naming that form. read_position needs the same mask to
 * know which bytes to expect, and it leaves values outside the mask as the caller had them.
 */
#include "service/wire/position_message.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hex.h"
#include "service/wire/packed_motion.h"

namespace cf::wire {
namespace {

struct Case {
  const char* what;
  int changed;
  // The whole position, including values not marked as changed: the row for x alone has y at 5,
  // and no byte of it goes out.
  Position p;
  int mask;
  const char* bytes;  // hex
};

// 300 and 200 are even, so their halves 150 and 100 go out as 96 64. 511 is odd and too wide for a
// byte, so xy24 holds y in the upper twelve bits and x in the lower: 014 1ff. In the nibble form
// 90 degrees is 4 steps of 22.5 and speed 3 is stored as 3 + 8 = b, giving 4b.
TEST(PositionMessage, TheSmallestFormThatHoldsTheChangedValuesIsChosen) {
  using namespace position_bit;
  const Case cases[] = {
      {"origin after a move of x alone", kX, {0, 0, 0, 0}, 60, ""},
      {"halves", kX | kY, {300, 200, 0, 0}, 56, "9664"},
      {"bytes", kX | kY, {255, 20, 0, 0}, 52, "ff14"},
      {"xy24", kX | kY, {511, 20, 0, 0}, 48, "0141ff"},
      {"two u16", kX | kY, {4096, 20, 0, 0}, 20, "00101400"},
      {"two s32", kX | kY, {-1, 20, 0, 0}, 40, "ffffffff14000000"},
      {"x alone", kX, {70000, 5, 0, 0}, 32, "70110100"},
      {"y alone, halves stop at 508", kY, {5, 508, 0, 0}, 12, "fe"},
      {"y alone 510 is a u16", kY, {5, 510, 0, 0}, 4, "fe01"},
      {"a fraction is rounded before the form is chosen", kX | kY, {254.6, 1.4, 0, 0}, 52, "ff01"},
      {"direction and speed in nibbles", kSpeed | kDirection, {1, 1, 3, 90}, 2, "4b"},
      {"direction alone keeps the speed", kDirection, {1, 1, 12, 90}, 0, "40"},
      {"speed 16 alone", kSpeed, {1, 1, 16, 0}, 3, "d00000"},
      {"speed 15.9 alone", kSpeed, {1, 1, 15.9, 0}, 1, "ff"},
      {"speed -16 alone", kSpeed, {1, 1, -16, 0}, 1, "00"},
      {"a direction past the turn is wrapped", kSpeed | kDirection, {1, 1, 2, 450}, 2, "4a"},
  };
  for (const Case& c : cases) {
    wire::Bytes out;
    wire::Writer w(out);
    EXPECT_EQ(write_position(w, c.changed, c.p), c.mask) << c.what;
    EXPECT_EQ(out, cf::test::from_hex(c.bytes)) << c.what;
  }
}

TEST(PositionMessage, WhatIsWrittenReadsBackAndFieldsNotSentKeepTheirValues) {
  using namespace position_bit;
  const Position sent[] = {
      {300, 200, 3, 90}, {511, 4000, -7.5, 10}, {-50, 70000, 25, 359.95}, {0, 0, 0, 0}};
  for (const Position& p : sent) {
    wire::Bytes out;
    wire::Writer w(out);
    const std::uint8_t mask = write_position(w, kX | kY | kSpeed | kDirection, p);
    wire::Reader r(out);
    // The nines differ from the values sent, so a field that is not read shows up.
    Position got{9, 9, 9, 9};
    read_position(r, mask, got);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(got.x, p.x);
    EXPECT_EQ(got.y, p.y);
    EXPECT_NEAR(got.speed, p.speed, 1.0 / 80);
    EXPECT_NEAR(std::fmod(got.direction, 360.0), std::fmod(p.direction, 360.0), 1.0 / 11);
  }
  wire::Reader empty("");
  // Mask 0 is the form for a direction alone in the table above, not a mark for nothing sent.
  Position kept{1, 2, 3, 4};
  read_position(empty, 0, kept);
  EXPECT_EQ(kept.speed, 3);
  EXPECT_EQ(kept.direction, 4);
}

TEST(PositionMessage, SpeedsBeyondTheFieldAreClampedNotWrapped) {
  for (const double speed : {28.0, 1000.0, -40.0}) {
    wire::Bytes out;
    wire::Writer w(out);
    write_speed_dir24(w, speed, 270);
    wire::Reader r(out);
    const SpeedDirection sd = read_speed_dir24(r);
    EXPECT_NEAR(sd.speed, speed > 0 ? kSpeed24Max : kSpeed24Min, 1e-9) << speed;
    // Cutting the speed to its limit must leave the direction packed with it alone.
    EXPECT_NEAR(sd.direction, 270, 1.0 / 11);
  }
}

}  // namespace
}  // namespace cf::wire
