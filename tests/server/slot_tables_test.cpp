// The server's slot caches, read back by the client's own tables: every slot byte written must
// name what was meant, also once the 254 slots are used up and the oldest are taken over.
#include "server/slot_tables.h"

#include <gtest/gtest.h>

#include <random>

#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"

namespace cf::server {
namespace {

namespace msg = wire::msg;

// Applies the definition frames in `defs` as a client's receive step would.
void receive(wire::Bytes& defs, wire::PlayerSlotTable& players, wire::NameSlotTable& names) {
  wire::FrameCutter cutter(defs);
  while (auto cut = cutter.next()) {
    wire::Reader r(cut->frame.payload);
    const std::uint8_t slot = r.u8();
    if (cut->frame.id == msg::kPlayerSlot) {
      players.define(slot, r.id64());
    } else {
      std::string name = r.string();
      names.define(static_cast<wire::VariableKind>(cut->frame.id - msg::kNameSlotFirst), slot,
                   std::move(name), r.u8());
    }
  }
  defs.clear();
}

TEST(SlotTables, EveryPlayerSlotNamesItsPlayerThroughEvictions) {
  PlayerSlots sender;
  wire::PlayerSlotTable receiver;
  wire::NameSlotTable unused;
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // More players than slots, some far more often than others.
    const int pick = std::uniform_int_distribution<int>(0, 3)(rng) == 0
                         ? std::uniform_int_distribution<int>(0, 400)(rng)
                         : std::uniform_int_distribution<int>(0, 20)(rng);
    const PlayerId id((std::int64_t{1} << 32) + pick);
    wire::Bytes defs, payload;
    wire::Writer w(payload);
    sender.write(w, defs, id);
    receive(defs, receiver, unused);
    ASSERT_EQ(payload.size(), 1u);
    ASSERT_EQ(receiver.get(static_cast<std::uint8_t>(payload[0])), id) << "write " << i;
  }
}

TEST(SlotTables, NamesGoInlineOnceThenThroughASlotOfTheirType) {
  NameSlots sender(wire::VariableKind::player);
  wire::NameSlotTable receiver;
  wire::PlayerSlotTable unused;
  std::mt19937 rng(9);
  for (int i = 0; i < 20000; ++i) {
    const std::string name = "v" + std::to_string(std::uniform_int_distribution<int>(0, 300)(rng));
    const auto type =
        static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 1)(rng) ? 127 : 40);
    wire::Bytes defs, payload;
    wire::Writer w(payload);
    const bool slotted = sender.write(w, defs, slot_key(name, type), name, type);
    receive(defs, unused, receiver);
    if (!slotted) {
      EXPECT_TRUE(payload.empty());
      continue;
    }
    const auto slot = static_cast<std::uint8_t>(payload[0]);
    ASSERT_EQ(receiver.name(wire::VariableKind::player, slot), name) << "write " << i;
    ASSERT_EQ(receiver.type(wire::VariableKind::player, slot), type);
  }
  // A name's first use goes inline, its second through a slot.
  NameSlots fresh(wire::VariableKind::global);
  wire::Bytes defs, payload;
  wire::Writer w(payload);
  EXPECT_FALSE(fresh.write(w, defs, slot_key("g", 127), "g", 127));
  EXPECT_TRUE(fresh.write(w, defs, slot_key("g", 127), "g", 127));
  EXPECT_EQ(static_cast<std::uint8_t>(defs[1]), msg::kNameSlotFirst + 1);
}

}  // namespace
}  // namespace cf::server
