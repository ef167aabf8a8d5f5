// The server's slot caches, read back by the client's own tables: every slot byte written must
// name what was meant, also once the 254 slots are used up and the oldest are taken over; and
// the slot chosen is the one the plain rule gives, so that the bytes on the wire never change.
#include "server/slot_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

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

// The rule written plainly: the slots in order, then the least recently used one.
template <class Key>
struct PlainSlots {
  std::map<Key, std::uint8_t> slot_of;
  std::map<std::uint8_t, Key> key_of;
  std::array<std::uint64_t, 256> used{};
  std::uint64_t now = 0;
  int next = wire::kFirstSlot;
  // The slot of the key, or nullopt when it takes a new one (returned in `taken`).
  std::optional<std::uint8_t> hit(const Key& key) {
    const auto it = slot_of.find(key);
    if (it == slot_of.end()) return std::nullopt;
    used[it->second] = ++now;
    return it->second;
  }
  std::uint8_t take(const Key& key) {
    std::uint8_t slot = 0;
    if (next <= 255) {
      slot = static_cast<std::uint8_t>(next++);
    } else {
      for (int s = wire::kFirstSlot; s <= 255; ++s) {
        if (slot == 0 || used[static_cast<std::size_t>(s)] < used[slot]) {
          slot = static_cast<std::uint8_t>(s);
        }
      }
      slot_of.erase(key_of[slot]);
    }
    slot_of[key] = slot;
    key_of[slot] = key;
    used[slot] = ++now;
    return slot;
  }
};

TEST(SlotTables, EveryPlayerSlotNamesItsPlayerThroughEvictions) {
  PlayerSlots sender;
  PlainSlots<PlayerId> plain;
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
    wire::Bytes want_defs;
    auto want = plain.hit(id);
    if (!want) {
      want = plain.take(id);
      wire::append_player_slot_definition(want_defs, *want, id);
    }
    ASSERT_EQ(defs, want_defs) << "write " << i;
    ASSERT_EQ(payload, std::string(1, static_cast<char>(*want))) << "write " << i;
    receive(defs, receiver, unused);
    ASSERT_EQ(payload.size(), 1u);
    ASSERT_EQ(receiver.get(static_cast<std::uint8_t>(payload[0])), id) << "write " << i;
  }
}

TEST(SlotTables, NamesGoInlineOnceThenThroughASlotOfTheirType) {
  NameSlots sender(wire::VariableKind::player);
  PlainSlots<std::string> plain;
  std::set<std::string> used_once;
  wire::NameSlotTable receiver;
  wire::PlayerSlotTable unused;
  std::mt19937 rng(9);
  for (int i = 0; i < 20000; ++i) {
    const std::string name = "v" + std::to_string(std::uniform_int_distribution<int>(0, 300)(rng));
    const auto type =
        static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 1)(rng) ? 127 : 40);
    wire::Bytes defs, payload;
    wire::Writer w(payload);
    const std::string key = slot_key(name, type);
    const bool slotted = sender.write(w, defs, key, name, type);
    wire::Bytes want_defs;
    auto want = plain.hit(key);
    if (!want) {
      // Past 4096 first uses the set starts again.
      if (used_once.size() > 4096) used_once.clear();
      if (used_once.insert(key).second) {
        ASSERT_FALSE(slotted) << "write " << i;
      } else {
        want = plain.take(key);
        wire::append_name_slot_definition(want_defs, wire::VariableKind::player, *want, name, type);
      }
    }
    ASSERT_EQ(defs, want_defs) << "write " << i;
    if (want) {
      ASSERT_EQ(payload, std::string(1, static_cast<char>(*want))) << "write " << i;
    }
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
