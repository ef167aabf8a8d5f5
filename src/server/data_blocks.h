#pragma once
// Binary data blocks of the game, stored whole under their id, with one writer's lock each.
#include <cstdint>
#include <map>
#include <vector>

#include "server/database.h"

namespace cf::server {

class DataBlocks final {
 public:
  explicit DataBlocks(Database& db) : db_(db) {}

  std::vector<std::uint8_t> read(std::int32_t id) const;
  // Writes the bytes at the offset, growing the block; false past the size bound.
  bool patch(std::int32_t id, std::size_t offset, const std::vector<std::uint8_t>& bytes);

  // The lock holder is a connection number; 0 means unlocked.
  bool lock(std::int32_t id, std::uint64_t holder);
  bool may_write(std::int32_t id, std::uint64_t holder) const;
  void unlock(std::int32_t id, std::uint64_t holder);
  void release_all(std::uint64_t holder);

 private:
  Database& db_;
  std::map<std::int32_t, std::uint64_t> locks_;
};

}  // namespace cf::server
