#pragma once
// What an entry of a player's variables, the global variables or a key-value store holds, as
// their bounds count it. The size a client is told of a store counts its keys' characters alone;
// beside it the bytes are bounded, so that a store is always sent whole at login.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "server/limits.h"
#include "server/stored_value.h"

namespace cf::server {

// A name and a text (empty for a number), with the overhead of their entry.
inline std::size_t held_bytes(std::string_view name, std::string_view text) {
  return name.size() + text.size() + limits::kEntryOverhead;
}

struct StoreSize {
  std::size_t key_characters = 0;
  std::size_t bytes = 0;
};

struct StoreBounds {
  std::size_t key_characters;  // the size limit that the client is told
  std::size_t bytes;
};

inline constexpr StoreBounds kGameStoreBounds{limits::kGameStoreSizeLimit,
                                              limits::kMaxGameStoreBytes};
inline constexpr StoreBounds kPlayerStoreBounds{limits::kPlayerStoreSizeLimit,
                                                limits::kMaxPlayerStoreBytes};

using StoreEntries = std::map<std::string, StoredValue>;

StoreSize entry_size(const std::string& key, const StoredValue& value);
StoreSize store_size(const StoreEntries& entries);
// Whether the store, holding `entries` of size `now`, stays within its bounds with the value
// under the key in place of what the key holds; a value has its own bound.
bool store_fits(const StoreEntries& entries, StoreSize now, const std::string& key,
                const StoredValue& value, StoreBounds bounds);
// Adds the entry to a store being loaded when it fits; false when it is left out.
bool take_within(StoreEntries& entries, StoreSize& now, std::string key, StoredValue value,
                 StoreBounds bounds);

}  // namespace cf::server
