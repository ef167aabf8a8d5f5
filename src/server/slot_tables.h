// The server's side of the slot caches: what each receiver has been told, for thousands of
// receivers at once. The same rules as the client's caches (a player takes a slot at his first
// use, a name at its second; the least recently used slot is taken over), with lookups and
// touches in constant time and nothing held for slots never used.
#pragma once
#include <array>
#include <cstdint>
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

// Slots 2 to 255 with the time of their last use; the oldest is taken over when all are used.
class SlotClock final {
 public:
  std::uint8_t take();
  void touch(std::uint8_t slot) { used_[slot] = ++now_; }

 private:
  std::array<std::uint32_t, 256> used_{};
  std::uint32_t now_ = 0;
  int next_free_ = wire::kFirstSlot;
};

class PlayerSlots final {
 public:
  void write(wire::Writer& payload, wire::Bytes& defs, PlayerId id);

 private:
  // At most 254 entries, sorted by id: a search stays within a few cache lines, which matters
  // when every relay looks up its sender once per receiver.
  std::vector<std::pair<PlayerId, std::uint8_t>> slot_of_;
  std::array<PlayerId, 256> id_of_{};
  SlotClock clock_;
};

// The key of a name with its send type, built once per message and used for every receiver.
std::string slot_key(std::string_view name, std::uint8_t type);

class NameSlots final {
 public:
  explicit NameSlots(wire::VariableKind kind) : kind_(kind) {}
  // As the wire's sender: false at the first use of the key, when the element goes inline.
  bool write(wire::Writer& payload, wire::Bytes& defs, const std::string& key,
             std::string_view name, std::uint8_t type);

 private:
  wire::VariableKind kind_;
  std::unordered_map<std::string, std::uint8_t> slot_of_;
  std::unordered_map<std::uint8_t, std::string> key_of_;
  std::unordered_set<std::string> used_once_;
  SlotClock clock_;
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
