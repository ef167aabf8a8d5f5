/*
 * Replaces repeated names and player ids by one-byte slots. Each sender keeps a map from key to
 * slot, an array from slot back to key, and a SlotOrder that picks the least recently used slot
 * for reuse. The map and the array must stay exact inverses. Definitions go to the send buffer
 * while the slot byte goes to the payload, so the payload's frame has to be appended after write()
 * returns.
 */
#include "service/wire/slots.h"

#include <algorithm>

#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/typed_value.h"

namespace cf::wire {

void SlotOrder::reset() {
  order_.clear();
  for (std::size_t s = 0; s < kSlotCount; ++s) {
    order_.push_back(static_cast<std::uint8_t>(kFirstSlot + s));
  }
}

void SlotOrder::touch(std::uint8_t slot) {
  const auto it = std::find(order_.begin(), order_.end(), slot);
  // An unknown slot is ignored, so the inline forms 0 and 1 can never enter the order.
  if (it == order_.end()) return;
  order_.erase(it);
  order_.push_back(slot);
}

std::uint8_t SlotOrder::take_oldest() {
  // The order is never empty: reset() fills it with 254 slots and touch() keeps their number.
  const std::uint8_t slot = order_.front();
  touch(slot);
  return slot;
}

void append_name_slot_definition(Bytes& out, VariableKind kind, std::uint8_t slot,
                                 std::string_view name, std::uint8_t type) {
  Bytes payload;
  Writer w(payload);
  w.u8(slot);
  w.string(name);
  w.u8(type);
  append_frame(out, static_cast<std::uint8_t>(msg::kNameSlotFirst + static_cast<int>(kind)),
               payload);
}

void append_player_slot_definition(Bytes& out, std::uint8_t slot, PlayerId id) {
  Bytes payload;
  Writer w(payload);
  w.u8(slot);
  w.id64(id);
  append_frame(out, msg::kPlayerSlot, payload);
}

bool NameSlotSender::write(Writer& payload, Bytes& send_buffer, std::string_view name,
                           std::uint8_t type) {
  // The definition's length byte would reach 128 with one more character: 5 + 122 is 127.
  if (name.size() > kMaxSlotName) return false;
  Key key{std::string(name), type};
  if (const auto it = slot_of_.find(key); it != slot_of_.end()) {
    order_.touch(it->second);
    payload.u8(it->second);
    return true;
  }
  // A key's first use goes inline, its second defines a slot and its third sends just the slot
  // byte. Keys stay in this set until reset(), so one that has lost its slot gets a new one at its
  // next use.
  if (!used_once_.contains(key)) {
    used_once_.insert(std::move(key));
    return false;
  }
  const std::uint8_t slot = order_.take_oldest();
  // Without this the displaced key would still find the slot, which the receiver now reads as the
  // new key.
  if (key_of_[slot]) slot_of_.erase(*key_of_[slot]);
  slot_of_[key] = slot;
  key_of_[slot] = key;
  append_name_slot_definition(send_buffer, kind_, slot, name, type);
  payload.u8(slot);
  return true;
}

void NameSlotSender::reset() {
  slot_of_.clear();
  key_of_.fill(std::nullopt);
  used_once_.clear();
  order_.reset();
}

void NameSlotTable::define(VariableKind kind, std::uint8_t slot, std::string name,
                           std::uint8_t type) {
  // A redefinition replaces the entry, as happens when the sender reuses a slot. Any slot byte
  // fits the 256 entries; the kind must be one of the six.
  entries_[static_cast<std::size_t>(kind)][slot] = Entry{std::move(name), type};
}

const std::string& NameSlotTable::name(VariableKind kind, std::uint8_t slot) const {
  return entries_[static_cast<std::size_t>(kind)][slot].name;
}

std::uint8_t NameSlotTable::type(VariableKind kind, std::uint8_t slot) const {
  return entries_[static_cast<std::size_t>(kind)][slot].type;
}

void NameSlotTable::reset() {
  for (auto& kind : entries_) {
    kind.fill(Entry{});
    // Giving the inline forms fixed types lets type() answer for them like any defined slot.
    kind[0].type = send_type::kLongText;  // inline text element: a wire string
    kind[1].type = send_type::kF64;       // inline number element
  }
}

void PlayerSlotSender::write(Writer& payload, Bytes& send_buffer, PlayerId id) {
  std::uint8_t slot = 0;
  if (const auto it = slot_of_.find(id); it != slot_of_.end()) {
    slot = it->second;
    order_.touch(slot);
  } else {
    slot = order_.take_oldest();
    // The old id must leave the map before its slot changes hands, or it would later be sent as
    // the new player.
    if (id_of_[slot]) slot_of_.erase(*id_of_[slot]);
    slot_of_[id] = slot;
    id_of_[slot] = id;
    append_player_slot_definition(send_buffer, slot, id);
  }
  payload.u8(slot);
}

void PlayerSlotSender::reset() {
  slot_of_.clear();
  id_of_.fill(std::nullopt);
  order_.reset();
}

}  // namespace cf::wire
