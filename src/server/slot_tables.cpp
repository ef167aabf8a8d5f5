#include "server/slot_tables.h"

#include <algorithm>

#include "service/wire/typed_value.h"

namespace cf::server {

namespace {
constexpr std::size_t kMaxRemembered = 4096;
}  // namespace

std::uint8_t SlotClock::take() {
  std::uint8_t slot = 0;
  if (next_free_ <= 255) {
    slot = static_cast<std::uint8_t>(next_free_++);
  } else {
    std::uint32_t oldest = UINT32_MAX;
    for (int s = wire::kFirstSlot; s <= 255; ++s) {
      if (used_[static_cast<std::size_t>(s)] < oldest) {
        oldest = used_[static_cast<std::size_t>(s)];
        slot = static_cast<std::uint8_t>(s);
      }
    }
  }
  touch(slot);
  return slot;
}

void PlayerSlots::write(wire::Writer& payload, wire::Bytes& defs, PlayerId id) {
  const auto by_id = [](const auto& entry, PlayerId key) { return entry.first < key; };
  auto it = std::lower_bound(slot_of_.begin(), slot_of_.end(), id, by_id);
  if (it != slot_of_.end() && it->first == id) {
    clock_.touch(it->second);
    payload.u8(it->second);
    return;
  }
  const std::uint8_t slot = clock_.take();
  if (id_of_[slot] != PlayerId()) {
    const auto old = std::lower_bound(slot_of_.begin(), slot_of_.end(), id_of_[slot], by_id);
    slot_of_.erase(old);
  }
  it = std::lower_bound(slot_of_.begin(), slot_of_.end(), id, by_id);
  slot_of_.insert(it, {id, slot});
  id_of_[slot] = id;
  wire::append_player_slot_definition(defs, slot, id);
  payload.u8(slot);
}

std::string slot_key(std::string_view name, std::uint8_t type) {
  std::string key(name);
  key.push_back(static_cast<char>(type));
  return key;
}

bool NameSlots::write(wire::Writer& payload, wire::Bytes& defs, const std::string& key,
                      std::string_view name, std::uint8_t type) {
  if (name.size() > wire::kMaxSlotName) return false;
  if (const auto it = slot_of_.find(key); it != slot_of_.end()) {
    clock_.touch(it->second);
    payload.u8(it->second);
    return true;
  }
  // The first-use set only spares a definition; forgetting it costs one inline element.
  if (used_once_.size() > kMaxRemembered) used_once_.clear();
  if (used_once_.insert(key).second) return false;
  const std::uint8_t slot = clock_.take();
  if (const auto old = key_of_.find(slot); old != key_of_.end()) slot_of_.erase(old->second);
  slot_of_[key] = slot;
  key_of_[slot] = key;
  wire::append_name_slot_definition(defs, kind_, slot, name, type);
  payload.u8(slot);
  return true;
}

void NameTable::define(wire::VariableKind kind, std::uint8_t slot, std::string name,
                       std::uint8_t type) {
  entries_[static_cast<std::uint16_t>(static_cast<int>(kind) << 8 | slot)] =
      Entry{std::move(name), type};
}

const std::string& NameTable::name(wire::VariableKind kind, std::uint8_t slot) const {
  static const std::string kNone;
  const auto it = entries_.find(static_cast<std::uint16_t>(static_cast<int>(kind) << 8 | slot));
  return it == entries_.end() ? kNone : it->second.name;
}

std::uint8_t NameTable::type(wire::VariableKind kind, std::uint8_t slot) const {
  if (slot == 0) return wire::send_type::kLongText;
  if (slot == 1) return wire::send_type::kF64;
  const auto it = entries_.find(static_cast<std::uint16_t>(static_cast<int>(kind) << 8 | slot));
  return it == entries_.end() ? 0 : it->second.type;
}

}  // namespace cf::server
