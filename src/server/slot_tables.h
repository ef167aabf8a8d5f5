// The server's side of the slot caches: what each receiver has been told, for thousands of
// receivers at once. The same rules as the client's caches (a player takes a slot at his first
// use, a name at its second; the least recently used slot is taken over), with lookups and
// touches in constant time and nothing held for slots never used.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "service/wire/bytes.h"
#include "service/wire/player_id.h"
#include "service/wire/slots.h"
#include "service/wire/writer.h"

namespace cf::server {

// A hit costs one or two cache lines of the receiver's table, which matters when every relay
// looks its sender up once per receiver: open addressing with linear probing, at most half full,
// and the time of a slot's last use kept beside it.

// Slots 2 to 255 are handed out in order; once all are used the least recently used is taken
// over. `now` counts uses, so the oldest is the smallest.
struct SlotUse {
  std::uint32_t now = 0;
  int next_free = wire::kFirstSlot;
  std::uint32_t tick() { return ++now; }
  bool all_taken() const { return next_free > 255; }
  std::uint8_t take_free() { return static_cast<std::uint8_t>(next_free++); }
};

class PlayerSlots final {
 public:
  void write(wire::Writer& payload, wire::Bytes& defs, PlayerId id) { payload.u8(slot(defs, id)); }
  // The receiver's slot for the player; a slot newly taken has its definition appended to
  // `defs` first.
  std::uint8_t slot(wire::Bytes& defs, PlayerId id);
  // Asks the processor for the line where `slot` will look the id up.
  void prefetch(PlayerId id) const {
    if (!table_.empty()) __builtin_prefetch(&table_[home(id)]);
  }

 private:
  struct Entry {
    PlayerId id;
    std::uint32_t used = 0;
    std::uint8_t slot = 0;  // 0: an empty entry
  };
  std::size_t home(PlayerId id) const;
  void insert(const Entry& e);
  void insert_at_home(const Entry& e);

  std::vector<Entry> table_;  // a power of two long, grown from 64 entries
  std::size_t count_ = 0;
  SlotUse use_;
};

// The key of a name with its send type, built once per message and used for every receiver.
std::string slot_key(std::string_view name, std::uint8_t type);
inline std::size_t slot_key_hash(const std::string& key) {
  return std::hash<std::string>{}(key);
}

class NameSlots final {
 public:
  explicit NameSlots(wire::VariableKind kind) : kind_(kind) {}
  // As the wire's sender: false at the first use of the key, when the element goes inline.
  bool write(wire::Writer& payload, wire::Bytes& defs, const std::string& key,
             std::string_view name, std::uint8_t type) {
    return write(payload, defs, key, slot_key_hash(key), name, type);
  }
  // The same with the key's hash taken once for all receivers.
  bool write(wire::Writer& payload, wire::Bytes& defs, const std::string& key, std::size_t hash,
             std::string_view name, std::uint8_t type) {
    const std::uint8_t s = slot(defs, key, hash, name, type);
    if (s != 0) payload.u8(s);
    return s != 0;
  }
  // The receiver's slot for the key, a new one's definition appended to `defs` first; 0 where
  // the element goes inline.
  std::uint8_t slot(wire::Bytes& defs, const std::string& key, std::size_t hash,
                    std::string_view name, std::uint8_t type);
  // Asks the processor for the line where `slot` will look the key up.
  void prefetch(std::size_t hash) const {
    if (!index_.empty()) __builtin_prefetch(&index_[home(hash)]);
  }

 private:
  struct Slot {
    std::string key;
    std::size_t hash = 0;
    std::uint32_t used = 0;
  };
  std::size_t home(std::size_t hash) const;
  // The slot of the key, or 0.
  std::uint8_t find(const std::string& key, std::size_t hash) const;
  void index(std::uint8_t slot);
  void index_at_home(std::uint8_t slot);
  void unindex(std::uint8_t slot);
  Slot& at(std::uint8_t slot) { return slots_[slot - wire::kFirstSlot]; }
  const Slot& at(std::uint8_t slot) const { return slots_[slot - wire::kFirstSlot]; }

  wire::VariableKind kind_;
  std::vector<Slot> slots_;          // by slot, as far as slots were taken
  std::vector<std::uint8_t> index_;  // open addressing over the slots' keys, 0 empty
  std::unordered_set<std::string> used_once_;
  SlotUse use_;
};

// The receive side: the definitions a client made, kept only for the slots it defined.
class NameTable final {
 public:
  void define(wire::VariableKind kind, std::uint8_t slot, std::string name, std::uint8_t type);
  // A slot never defined reads as the name "" of send type 0; slots 0 and 1 are the inline forms.
  const std::string& name(wire::VariableKind kind, std::uint8_t slot) const;
  std::uint8_t type(wire::VariableKind kind, std::uint8_t slot) const;

 private:
  struct Entry {
    std::string name;
    std::uint8_t type = 0;
  };
  std::unordered_map<std::uint16_t, Entry> entries_;
};

}  // namespace cf::server
