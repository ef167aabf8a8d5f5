#pragma once
// Slot caches: one byte (2 to 255) standing for a variable name with its send type, per variable
// kind, or for a 64-bit player id. The sender defines a slot with a definition frame ahead of
// its first use; the receiver stores definitions and looks slots up. 0 and 1 are the inline
// forms of a variable element.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "service/wire/bytes.h"
#include "service/wire/player_id.h"
#include "service/wire/writer.h"

namespace cf::wire {

enum class VariableKind : std::uint8_t {
  player = 0,
  global = 1,
  player_storage = 2,
  game_storage = 3,
  sync_body = 4,
  instance = 5,
};
inline constexpr std::size_t kVariableKinds = 6;
inline constexpr std::uint8_t kFirstSlot = 2;
inline constexpr std::size_t kSlotCount = 254;
// A definition frame has a one-byte prefix: L = 5 + name bytes must stay below 128.
inline constexpr std::size_t kMaxSlotName = 122;

// The slots in order of last use, least recently used first.
class SlotOrder final {
 public:
  SlotOrder() { reset(); }
  void reset();
  std::uint8_t take_oldest();  // and makes it the newest
  void touch(std::uint8_t slot);

 private:
  std::vector<std::uint8_t> order_;
};

// Send side of the name slots of one variable kind.
class NameSlotSender final {
 public:
  explicit NameSlotSender(VariableKind kind) : kind_(kind) {}
  // Writes the slot byte for (name, type) into `payload` and answers true, appending the slot's
  // definition to `send_buffer` first when the slot is new. False at the first use of the key:
  // the caller writes the element inline. A name too long for a definition is always inline.
  bool write(Writer& payload, Bytes& send_buffer, std::string_view name, std::uint8_t type);
  void reset();

 private:
  using Key = std::pair<std::string, std::uint8_t>;
  VariableKind kind_;
  std::map<Key, std::uint8_t> slot_of_;
  std::array<std::optional<Key>, 256> key_of_{};
  std::set<Key> used_once_;
  SlotOrder order_;
};

// Receive side of the name slots of all kinds.
class NameSlotTable final {
 public:
  NameSlotTable() { reset(); }
  void define(VariableKind kind, std::uint8_t slot, std::string name, std::uint8_t type);
  const std::string& name(VariableKind kind, std::uint8_t slot) const;
  std::uint8_t type(VariableKind kind, std::uint8_t slot) const;
  void reset();

 private:
  struct Entry {
    std::string name;
    std::uint8_t type = 0;
  };
  std::array<std::array<Entry, 256>, kVariableKinds> entries_{};
};

// Send side of the player slots. Unlike names, an id takes its slot at its first use.
class PlayerSlotSender final {
 public:
  void write(Writer& payload, Bytes& send_buffer, PlayerId id);
  void reset();

 private:
  std::unordered_map<PlayerId, std::uint8_t> slot_of_;
  std::array<std::optional<PlayerId>, 256> id_of_{};
  SlotOrder order_;
};

// Receive side of the player slots: a slot never defined reads as player 0.
class PlayerSlotTable final {
 public:
  void define(std::uint8_t slot, PlayerId id) { ids_[slot] = id; }
  PlayerId get(std::uint8_t slot) const { return ids_[slot]; }
  void reset() { ids_.fill(PlayerId()); }

 private:
  std::array<PlayerId, 256> ids_{};
};

// The definition frames, as both sides write them.
void append_name_slot_definition(Bytes& out, VariableKind kind, std::uint8_t slot,
                                 std::string_view name, std::uint8_t type);
void append_player_slot_definition(Bytes& out, std::uint8_t slot, PlayerId id);

}  // namespace cf::wire
