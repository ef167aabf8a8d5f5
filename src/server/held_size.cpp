/*
 * Counts what key-value entries take up and decides whether one more fits. store_fits weighs a
 * single change against a size that the caller hands in; take_within builds on it while a store is
 * loaded, carrying the size on from row to row instead of counting the whole map again.
 */
#include "server/held_size.h"

#include "server/limits.h"
#include "service/wire/sha512.h"

namespace cf::server {

namespace {
std::string_view text_of(const StoredValue& v) {
  return is_text(v) ? std::string_view(std::get<std::string>(v)) : std::string_view();
}
}  // namespace

StoreSize entry_size(const std::string& key, const StoredValue& value) {
  return StoreSize{wire::character_count(key), held_bytes(key, text_of(value))};
}

StoreSize store_size(const StoreEntries& entries) {
  StoreSize n;
  for (const auto& [key, value] : entries) {
    const StoreSize e = entry_size(key, value);
    n.key_characters += e.key_characters;
    n.bytes += e.bytes;
  }
  return n;
}

bool store_fits(const StoreEntries& entries, StoreSize now, const std::string& key,
                const StoredValue& value, StoreBounds bounds) {
  if (text_of(value).size() > limits::kMaxStoreValueBytes) return false;
  if (const auto it = entries.find(key); it != entries.end()) {
    // `now` is a copy, so taking the old entry off leaves the caller's size alone. A key of 5
    // characters that gets a new value thus counts 5 off and 5 on.
    const StoreSize old = entry_size(key, it->second);
    now.key_characters -= old.key_characters;
    now.bytes -= old.bytes;
  }
  const StoreSize add = entry_size(key, value);
  return now.key_characters + add.key_characters <= bounds.key_characters &&
         now.bytes + add.bytes <= bounds.bytes;
}

bool take_within(StoreEntries& entries, StoreSize& now, std::string key, StoredValue value,
                 StoreBounds bounds) {
  // The rows of a table are unique, so a loaded entry never replaces another.
  if (!store_fits(entries, now, key, value, bounds)) return false;
  // Measured before the key and the value are moved into the map.
  const StoreSize add = entry_size(key, value);
  now.key_characters += add.key_characters;
  now.bytes += add.bytes;
  entries.insert_or_assign(std::move(key), std::move(value));
  return true;
}

}  // namespace cf::server
