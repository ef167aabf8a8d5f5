/*
 * Pins the byte layout of a synchronised instance's body and checks that writing and reading
 * agree. write() collects the payload and the slot definitions in separate buffers, so the tests
 * can compare or cut the payload alone. The name caches belong to the caller and carry over
 * between writes, which is why each layout case starts with a fresh set.
 */
#include "service/state/sync_body.h"

#include <gtest/gtest.h>

#include "service/core/slot_caches.h"
#include "wire/hex.h"

namespace cf::service {
namespace {

struct Written {
  wire::Bytes payload;
  wire::Bytes ahead;  // slot definitions placed before the message
};

Written write(const SyncBody& body, SlotCaches& slots) {
  Written out;
  wire::Writer w(out.payload);
  Outgoing o{w, out.ahead, slots};
  write_sync_body(o, body);
  return out;
}

TEST(SyncBody, PositionSpeedAndKindTakeTheirCompactForms) {
  struct Case {
    const char* what;
    double x, y, direction, speed;
    std::int64_t object;
    const char* bytes;  // after the flags... all of the body, hex
  };
  // The first byte holds the flags, then come kind, position and direction with speed. In the xy24
  // case 1001 is 3e9 and 301 is 12d in hex, packed as y * 4096 + x into 3e 91 2d; 4096 no longer
  // fits 12 bits. The other wide numbers are little-endian, so kind 300 is 2c 01 00 00. An x of
  // 300 can be halved to 150, the single byte 96.
  const Case cases[] = {
      {"origin: no position field", 0, 0, 90, 0, 5, "c0 05 48"},
      {"x equals y: one u16", 100, 100, 90, 0, 5, "d0 05 6400 48"},
      {"xy24", 301, 1001, 90, 0, 5, "e0 05 3e912d 48"},
      {"beyond xy24: separate u16s", 4096, 1001, 90, 0, 5, "a0 05 0010 e903 48"},
      {"halved x and a negative y", 300, -5, 90, 0, 5, "70 05 96 fbffffff 48"},
      {"a direction off the nibbles takes three bytes", 10, 20, 10, 0, 5, "04 05 0a 14 80006e"},
      {"a kind above 255 takes four bytes", 10, 20, 90, 0, 300, "08 2c010000 0a 14 48"},
      {"a fraction is rounded", 9.6, 20.4, 90, 0, 5, "00 05 0a 14 48"},
      {"a direction that rounds onto the nibbles takes one byte", 10, 20, 90.2, 0, 5,
       "00 05 0a 14 48"},
      {"and one that does not round onto them takes three", 10, 20, 90.3, 0, 5,
       "04 05 0a 14 8003e1"},
  };
  for (const Case& c : cases) {
    SlotCaches slots;
    SyncBody body{SyncKind::onetime, SyncId(), c.object, c.x, c.y, c.direction, c.speed, {}};
    EXPECT_EQ(write(body, slots).payload, cf::test::from_hex(c.bytes)) << c.what;
  }
}

TEST(SyncBody, ABodyReadsBackWithItsIdAndVariables) {
  SlotCaches out;
  SyncBody body{SyncKind::full, SyncId::from_wire(2001), 11, 300, 5000, 45, 2, {}};
  for (const char* name : {"image_angle", "image_alpha", "hp"})
    body.variables.push_back({name, Value(name[0] == 'h' ? Value("full") : Value(0.5)), 0.01});
  const Written w = write(body, out);
  // The sync id fills the first two bytes here, so the flags are at index 2. Their low two bits
  // give the number of variables up to 2.
  EXPECT_EQ(static_cast<unsigned char>(w.payload[2]) & 3, 3) << "three variables: a count byte";

  wire::NameSlotTable names;
  // The reader gets the payload alone and an empty name table, so the names must be readable from
  // the payload itself.
  wire::Reader r(w.payload);
  const SyncBody got = read_sync_body(r, SyncKind::full, names);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(got.id, body.id);
  EXPECT_EQ(got.object, 11);
  EXPECT_EQ(got.x, 300);
  EXPECT_EQ(got.y, 5000);
  EXPECT_EQ(got.direction, 45);
  EXPECT_EQ(got.speed, 2);
  ASSERT_EQ(got.variables.size(), 3u);
  EXPECT_EQ(got.variables[0].name, "image_angle");
  EXPECT_EQ(got.variables[1].value, Value(0.5));
  EXPECT_EQ(got.variables[2].value, Value("full"));

  SyncBody two = body;
  two.variables.resize(2);
  EXPECT_EQ(static_cast<unsigned char>(write(two, out).payload[2]) & 3, 2);
}

TEST(SyncBody, AShortBodyLeavesTheReaderFailed) {
  SlotCaches out;
  const SyncBody body{SyncKind::extended, SyncId::from_wire(7), 3, 600, 700, 10, 1, {}};
  const wire::Bytes whole = write(body, out).payload;
  wire::NameSlotTable names;
  // Tries every length short of the whole, from nothing to one byte missing, so a cut inside any
  // field has to be noticed.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    wire::Reader r(wire::BytesView(whole).substr(0, n));
    read_sync_body(r, SyncKind::extended, names);
    EXPECT_FALSE(r.ok()) << n;
  }
}

}  // namespace
}  // namespace cf::service
