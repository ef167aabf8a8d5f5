/*
 * Checks the senders that replace repeated names and player ids by one-byte slots, and the tables
 * that turn slots back. A sender appends definition frames to one buffer and message bytes to
 * another; the definitions must reach the receiver first, or its table cannot resolve the slot. A
 * name goes inline on first use and gets a slot on the second, whereas a player id is defined at
 * once. Slots run from 2 to 255, and when they run out one that has gone unused is taken over.
 */
#include "service/wire/slots.h"

#include <gtest/gtest.h>

#include "hex.h"
#include "service/wire/frame.h"
#include "service/wire/typed_value.h"
#include "service/wire/variable.h"

namespace cf::wire {
namespace {

using test::to_hex;

struct Sent {
  Bytes definitions;  // what went to the send buffer ahead of the message
  Bytes payload;
};

// Both buffers are new for each call while the slot state lives on in the sender, so the result
// shows just what this one use added.
Sent send_variable(NameSlotSender& slots, std::string_view name, const Value& v) {
  Sent s;
  Writer w(s.payload);
  write_variable(w, s.definitions, slots, name, v, 0.01);
  return s;
}

TEST(NameSlots, InlineThenDefinedThenSlotAlone) {
  NameSlotSender slots(VariableKind::player);
  const Sent first = send_variable(slots, "hp", 5);
  EXPECT_EQ(first.definitions, "");
  // Marker 01 for an inline number, the u16 length 2, the name, then 5 as an f64. Inline text has
  // marker 00, so 2 is the first number left for a slot.
  EXPECT_EQ(to_hex(first.payload), "01 02 00 68 70 00 00 00 00 00 00 14 40");

  const Sent second = send_variable(slots, "hp", 5);
  // Prefix (5 + 2) x 2, id 133, slot 2, the name, the type C5 of a small integer.
  EXPECT_EQ(to_hex(second.definitions), "0E 85 02 02 00 68 70 C5");
  EXPECT_EQ(to_hex(second.payload), "02");  // a small integer has no value bytes

  const Sent third = send_variable(slots, "hp", 300);  // another send type: a new key
  EXPECT_EQ(third.definitions, "");
  EXPECT_EQ(static_cast<unsigned char>(third.payload[0]), 1);

  const Sent fourth = send_variable(slots, "hp", 5);
  EXPECT_EQ(fourth.definitions, "");
  EXPECT_EQ(to_hex(fourth.payload), "02");
}

TEST(NameSlots, TextInlineAndNonAsciiNamePrefix) {
  NameSlotSender slots(VariableKind::global);
  const Sent first = send_variable(slots, "\xC3\xA9", "ab");
  EXPECT_EQ(to_hex(first.payload), "00 02 00 C3 A9 02 00 61 62");
  const Sent second = send_variable(slots, "\xC3\xA9", "ab");
  // The prefix counts bytes, so the two-byte character gives (5 + 2) x 2 = 0E. 7A is the type of a
  // text of two bytes, 78 + 2, and the payload therefore needs no length after the slot.
  EXPECT_EQ(to_hex(second.definitions), "0E 86 02 02 00 C3 A9 7A");
  EXPECT_EQ(to_hex(second.payload), "02 61 62");
}

// Defines `count` keys k0, k1, ... (each used twice) and returns the slots they took.
std::vector<int> define_keys(NameSlotSender& slots, int from, int count) {
  std::vector<int> taken;
  for (int i = from; i < from + count; ++i) {
    const std::string name = "k" + std::to_string(i);
    send_variable(slots, name, 1);
    // The first send goes inline; this second one begins with the slot.
    taken.push_back(static_cast<unsigned char>(send_variable(slots, name, 1).payload[0]));
  }
  return taken;
}

TEST(NameSlots, LeastRecentlyUsedSlotIsReusedAndItsOldKeyRedefinedAtOnce) {
  NameSlotSender slots(VariableKind::player);
  const auto taken = define_keys(slots, 0, 254);
  EXPECT_EQ(taken.front(), 2);
  EXPECT_EQ(taken.back(), 255);
  // A new key takes slot 2, the least recently used.
  EXPECT_EQ(define_keys(slots, 254, 1).front(), 2);
  // k0 lost slot 2; used again it gets a new slot straight away, with a definition.
  const Sent again = send_variable(slots, "k0", 1);
  EXPECT_NE(again.definitions, "");
  EXPECT_EQ(static_cast<unsigned char>(again.payload[0]), 3);
}

TEST(NameSlots, AHitMakesItsSlotTheMostRecentlyUsed) {
  NameSlotSender slots(VariableKind::player);
  define_keys(slots, 0, 2);                                  // slots 2 and 3
  EXPECT_EQ(send_variable(slots, "k0", 1).payload, "\x02");  // slot 2 again
  // k1 in slot 3 is now the least recently used. Of the 254 new keys, 252 take slots 4 to 255, the
  // next takes 3 and the last takes 2 from k0.
  const auto rest = define_keys(slots, 2, 254);
  EXPECT_EQ(rest[0], 4);
  EXPECT_EQ(rest[251], 255);
  EXPECT_EQ(rest[252], 3);
  EXPECT_EQ(rest[253], 2);
}

TEST(NameSlots, NameTooLongForADefinitionIsAlwaysInline) {
  NameSlotSender slots(VariableKind::player);
  // (5 + 123) x 2 = 256 does not fit the one-byte prefix, so no definition can be sent however
  // often the name is used.
  const std::string name(123, 'n');
  for (int i = 0; i < 3; ++i) {
    const Sent s = send_variable(slots, name, 1);
    EXPECT_EQ(s.definitions, "");
    EXPECT_EQ(static_cast<unsigned char>(s.payload[0]), 1);
  }
  const std::string fits(122, 'n');
  send_variable(slots, fits, 1);
  const Sent s = send_variable(slots, fits, 1);
  ASSERT_FALSE(s.definitions.empty());
  EXPECT_EQ(static_cast<unsigned char>(s.definitions[0]), 254);  // (5 + 122) x 2
}

TEST(NameSlots, ResetStartsAfresh) {
  NameSlotSender slots(VariableKind::player);
  define_keys(slots, 0, 1);
  slots.reset();
  // Marker 1 means inline again: the sender has forgotten the earlier uses of k0.
  EXPECT_EQ(static_cast<unsigned char>(send_variable(slots, "k0", 1).payload[0]), 1);
}

TEST(NameSlotTable, ReadsInlineAndSlottedElementsAndKindsAreIndependent) {
  NameSlotTable table;
  table.define(VariableKind::player, 2, "hp", 0x02);
  Bytes payload = "\x02\x2C\x01";
  Reader r(payload);
  const Variable v = read_variable(r, table, VariableKind::player);
  EXPECT_EQ(v.name, "hp");
  EXPECT_EQ(v.value.number(), 300);

  // The same bytes under another kind: with type 0 the value is a single byte, 2C = 44, and the 01
  // is left unread.
  Reader r2(payload);
  const Variable other = read_variable(r2, table, VariableKind::instance);
  EXPECT_EQ(other.name, "");  // never defined: "" with send type 0
  EXPECT_EQ(other.value.number(), 44);

  NameSlotSender sender(VariableKind::player);
  for (const Value& value : {Value(2.5), Value("text")}) {
    const Sent s = send_variable(sender, "inline", value);
    Reader ri(s.payload);
    // The table has no entry for this name, so it must come from the payload itself.
    const Variable in = read_variable(ri, table, VariableKind::player);
    EXPECT_EQ(in.name, "inline");
    EXPECT_EQ(in.value, value);
    EXPECT_TRUE(ri.ok());
  }
}

TEST(PlayerSlots, FirstUseDefinesSlotTwoWithAnElevenByteFrame) {
  PlayerSlotSender slots;
  Bytes defs, payload;
  Writer w(payload);
  slots.write(w, defs, PlayerId(0x0000000100000002));
  // Message id, slot and eight id bytes are 10, doubled to 20 = 14 hex. 8C is message 140, and the
  // player id follows low byte first.
  EXPECT_EQ(to_hex(defs), "14 8C 02 02 00 00 00 01 00 00 00");
  EXPECT_EQ(to_hex(payload), "02");
  defs.clear();
  slots.write(w, defs, PlayerId(0x0000000100000002));
  EXPECT_EQ(defs, "");
  slots.write(w, defs, PlayerId(9));
  EXPECT_EQ(to_hex(payload), "02 02 03");
  EXPECT_EQ(defs.size(), 11u);

  PlayerSlotTable table;
  EXPECT_EQ(table.get(7), PlayerId(0));
  FrameCutter cutter(defs);
  const auto cut = cutter.next();
  ASSERT_TRUE(cut);
  Reader r(cut->frame.payload);
  const std::uint8_t slot = r.u8();
  table.define(slot, r.id64());
  EXPECT_EQ(table.get(3), PlayerId(9));
}

TEST(PlayerSlots, AfterAllSlotsTheOldestIsReused) {
  PlayerSlotSender slots;
  Bytes defs, payload;
  Writer w(payload);
  // Fills slots 2 to 255. PlayerId(1) then takes slot 2 from PlayerId(100), which comes back in
  // slot 3 at the cost of PlayerId(101).
  for (int i = 0; i < 254; ++i)
    slots.write(w, defs, PlayerId(100 + i));
  payload.clear();
  defs.clear();
  slots.write(w, defs, PlayerId(1));
  EXPECT_EQ(to_hex(payload), "02");
  slots.write(w, defs, PlayerId(100));  // lost slot 2: defined anew in slot 3
  EXPECT_EQ(to_hex(payload), "02 03");
  EXPECT_EQ(defs.size(), 22u);
}

}  // namespace
}  // namespace cf::wire
