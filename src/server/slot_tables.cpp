/*
 * Hands out one-byte slots for player ids and for variable names, and on the reading side turns
 * name slots back into names and types. A slot is found through a linear-probing hash table, and
 * when none is free the least recently used one passes to the new key. Each new assignment appends
 * a definition to `defs`, which the receiver needs before the slot means anything to it; NameTable
 * holds such definitions.
 */
#include "server/slot_tables.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "service/wire/typed_value.h"

namespace cf::server {

namespace {
constexpr std::size_t kMaxRemembered = 4096;
// A power of two, and tables only ever double, because every probe wraps with `size - 1` as a bit
// mask.
constexpr std::size_t kFirstTable = 64;

// Brings high bits down, since the mask keeps only low ones. Unmixed, ids 5 and 2^32 + 5 would
// share a home in every table of up to 2^32 entries.
std::size_t mix(std::uint64_t v) {
  v ^= v >> 33;
  v *= 0xff51afd7ed558ccdULL;
  v ^= v >> 33;
  return static_cast<std::size_t>(v);
}

// Empties entry `at` of a linear-probing table and moves later entries of its run back, so that
// every entry stays reachable from its home without tombstones.
template <class T, class Empty, class Home>
void erase_probed(std::vector<T>& table, std::size_t at, Empty empty, Home home) {
  // The tables are kept at most half full, so the scan meets an empty entry. Example with 64
  // entries and the hole at 62: an entry at 1 with home 63 stays, as probing from 63 never passes
  // 62; one with home 60 moves into 62, or a search would stop at the hole.
  const std::size_t mask = table.size() - 1;
  std::size_t hole = at;
  for (std::size_t j = (hole + 1) & mask; !empty(table[j]); j = (j + 1) & mask) {
    const std::size_t h = home(table[j]);
    // Entry j may fill the hole unless its home lies cyclically in (hole, j].
    const bool stays = hole < j ? (h > hole && h <= j) : (h > hole || h <= j);
    if (!stays) {
      table[hole] = table[j];
      hole = j;
    }
  }
  table[hole] = T{};
}

// The least recently used of `entries`, among those `taken`; the lower slot on a tie.
template <class T, class Slot>
std::size_t oldest(const std::vector<T>& entries, Slot slot_of) {
  std::size_t best = 0;
  std::uint32_t best_used = UINT32_MAX;
  // Above every one-byte slot, so a taken entry is chosen even when its `used` equals the starting
  // maximum.
  int best_slot = 256;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int slot = slot_of(entries[i], i);
    if (slot == 0) continue;
    if (entries[i].used < best_used || (entries[i].used == best_used && slot < best_slot)) {
      best = i;
      best_used = entries[i].used;
      best_slot = slot;
    }
  }
  return best;
}
}  // namespace

std::size_t PlayerSlots::home(PlayerId id) const {
  return mix(static_cast<std::uint64_t>(id.value)) & (table_.size() - 1);
}

void PlayerSlots::insert(const Entry& e) {
  // Grows before the table would be more than half full: 64 entries hold 32 ids, and the 33rd
  // makes it 128. An empty table starts at 64. The old entries are placed anew, because a home
  // depends on the table's size.
  if ((count_ + 1) * 2 > table_.size()) {
    std::vector<Entry> old =
        std::exchange(table_, std::vector<Entry>(std::max(kFirstTable, table_.size() * 2)));
    for (const Entry& o : old) {
      if (o.slot != 0) insert_at_home(o);
    }
  }
  insert_at_home(e);
  ++count_;
}

// Does not look for the id itself, so the caller must know it is absent; a second entry would
// outlive the erasing of the first.
void PlayerSlots::insert_at_home(const Entry& e) {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = home(e.id);
  while (table_[i].slot != 0)
    i = (i + 1) & mask;
  table_[i] = e;
}

std::uint8_t PlayerSlots::slot(wire::Bytes& defs, PlayerId id) {
  if (!table_.empty()) {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = home(id); table_[i].slot != 0; i = (i + 1) & mask) {
      if (table_[i].id == id) {
        table_[i].used = use_.tick();
        return table_[i].slot;
      }
    }
  }
  std::uint8_t taken = 0;
  if (!use_.all_taken()) {
    taken = use_.take_free();
  } else {
    const std::size_t at = oldest(table_, [](const Entry& e, std::size_t) { return e.slot; });
    // Copied before the erase, which overwrites this entry with a later one or an empty one.
    taken = table_[at].slot;
    erase_probed(
        table_, at, [](const Entry& e) { return e.slot == 0; },
        [this](const Entry& e) { return home(e.id); });
    --count_;
  }
  insert(Entry{id, use_.tick(), taken});
  wire::append_player_slot_definition(defs, taken, id);
  return taken;
}

// The type is part of the key, so one name sent with two types gets two slots.
std::string slot_key(std::string_view name, std::uint8_t type) {
  std::string key(name);
  key.push_back(static_cast<char>(type));
  return key;
}

std::size_t NameSlots::home(std::size_t hash) const {
  return mix(hash) & (index_.size() - 1);
}

// Returns 0 when the key is unknown, which works because 0 marks an empty index entry and is never
// handed out. The hash is compared first to spare most string comparisons.
std::uint8_t NameSlots::find(const std::string& key, std::size_t hash) const {
  if (index_.empty()) return 0;
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = home(hash); index_[i] != 0; i = (i + 1) & mask) {
    const Slot& s = at(index_[i]);
    if (s.hash == hash && s.key == key) return index_[i];
  }
  return 0;
}

// The index holds slot numbers only and takes the hash from slots_, so the slot's new hash must be
// set before this call.
void NameSlots::index(std::uint8_t slot) {
  if (slots_.size() * 2 > index_.size()) {
    index_.assign(std::max(kFirstTable, index_.size() * 2), 0);
    for (std::size_t s = 0; s < slots_.size(); ++s) {
      const auto other = static_cast<std::uint8_t>(wire::kFirstSlot + s);
      // Left out because it is placed below; otherwise it would be in the index twice.
      if (other != slot) index_at_home(other);
    }
  }
  index_at_home(slot);
}

void NameSlots::index_at_home(std::uint8_t slot) {
  const std::size_t mask = index_.size() - 1;
  std::size_t i = mix(at(slot).hash) & mask;
  while (index_[i] != 0)
    i = (i + 1) & mask;
  index_[i] = slot;
}

// The slot must be in the index, as the search has no other end, and must still have the hash it
// was indexed under, as the probe starts there.
void NameSlots::unindex(std::uint8_t slot) {
  const std::size_t mask = index_.size() - 1;
  std::size_t i = mix(at(slot).hash) & mask;
  while (index_[i] != slot)
    i = (i + 1) & mask;
  erase_probed(
      index_, i, [](std::uint8_t s) { return s == 0; },
      [this, mask](std::uint8_t s) { return mix(at(s).hash) & mask; });
}

// A result of 0 means no slot: the name is too long or this is its first remembered use. The
// second use takes a slot and writes its definition, and later ones just find it. A key that lost
// its slot is still remembered, unless the set was cleared, and gets a new one at its next use.
std::uint8_t NameSlots::slot(wire::Bytes& defs, const std::string& key, std::size_t hash,
                             std::string_view name, std::uint8_t type) {
  if (name.size() > wire::kMaxSlotName) return 0;
  if (const std::uint8_t found = find(key, hash); found != 0) {
    at(found).used = use_.tick();
    return found;
  }
  // The first-use set only spares a definition; forgetting it costs one inline element.
  if (used_once_.size() > kMaxRemembered) used_once_.clear();
  if (used_once_.insert(key).second) return 0;
  std::uint8_t taken = 0;
  if (!use_.all_taken()) {
    taken = use_.take_free();
    // A slot is its position in slots_ plus kFirstSlot, so this relies on take_free() giving out
    // slots in rising order without gaps.
    slots_.emplace_back();
  } else {
    taken =
        static_cast<std::uint8_t>(wire::kFirstSlot + oldest(slots_, [](const Slot&, std::size_t i) {
                                    return static_cast<int>(wire::kFirstSlot + i);
                                  }));
    // Before the key and hash are overwritten, since the old hash leads to the index entry.
    unindex(taken);
  }
  Slot& s = at(taken);
  s.key = key;
  s.hash = hash;
  s.used = use_.tick();
  index(taken);
  wire::append_name_slot_definition(defs, kind_, taken, name, type);
  return taken;
}

void NameTable::define(wire::VariableKind kind, std::uint8_t slot, std::string name,
                       std::uint8_t type) {
  // Kind and slot share one key: kind 2 and slot 5 give 2 * 256 + 5 = 517. Defining a slot again
  // replaces its entry, as happens when a sender reuses it.
  entries_[static_cast<std::uint16_t>(static_cast<int>(kind) << 8 | slot)] =
      Entry{std::move(name), type};
}

const std::string& NameTable::name(wire::VariableKind kind, std::uint8_t slot) const {
  // Static, so that the reference returned for an undefined slot stays valid.
  static const std::string kNone;
  const auto it = entries_.find(static_cast<std::uint16_t>(static_cast<int>(kind) << 8 | slot));
  return it == entries_.end() ? kNone : it->second.name;
}

std::uint8_t NameTable::type(wire::VariableKind kind, std::uint8_t slot) const {
  // Slots 0 and 1 have fixed types and need no definition; any other slot without one gives 0.
  if (slot == 0) return wire::send_type::kLongText;
  if (slot == 1) return wire::send_type::kF64;
  const auto it = entries_.find(static_cast<std::uint16_t>(static_cast<int>(kind) << 8 | slot));
  return it == entries_.end() ? 0 : it->second.type;
}

}  // namespace cf::server
