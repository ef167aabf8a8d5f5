#pragma once
// Binary data blocks of the game, stored whole under their id, with one writer's lock each.
// A block belongs to the player who first wrote it, whose blocks are bounded in count and bytes,
// as are all blocks together; a guest's blocks last for its login.
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/database.h"
#include "server/limits.h"
#include "server/player_id.h"

namespace cf::server {

struct BlockLimits {
  std::size_t block_bytes = limits::kMaxBlockBytes;
  std::size_t player_blocks = limits::kMaxBlocksPerPlayer;
  std::size_t player_bytes = limits::kMaxBlockBytesPerPlayer;
  std::size_t total_bytes = limits::kMaxBlockBytesTotal;
};

enum class BlockWrite { stored, block_too_large, too_many_blocks, player_full, service_full };
std::string_view block_write_text(BlockWrite w);

class DataBlocks final {
 public:
  explicit DataBlocks(Database& db, BlockLimits limits = {});

  // Guests of an earlier run left blocks below this owner; kFirstGuestId once none are left.
  std::int64_t left_guests_below() const { return left_guests_below_; }
  // Deletes the blocks they left. Throws when the data folder refuses the write (a full disk),
  // and can be tried again.
  void sweep_left_guests();

  std::vector<std::uint8_t> read(std::int32_t id) const;
  // What writing the bytes at the offset writes to the data folder: the bytes alone, or the
  // whole block when the write makes or grows it.
  std::size_t bytes_written(std::int32_t id, std::size_t offset, std::size_t size) const;
  // Writes the bytes at the offset, growing the block; a new block is the writer's. A write
  // past a bound stores nothing.
  BlockWrite patch(std::int32_t id, std::size_t offset, const std::vector<std::uint8_t>& bytes,
                   PlayerId writer);
  // Deletes the player's blocks (a guest's, at its logout).
  void forget(PlayerId owner);

  // The lock holder is a connection number; 0 means unlocked.
  bool lock(std::int32_t id, std::uint64_t holder);
  bool may_write(std::int32_t id, std::uint64_t holder) const;
  void unlock(std::int32_t id, std::uint64_t holder);
  void release_all(std::uint64_t holder);

 private:
  struct Usage {
    std::size_t blocks = 0;
    std::size_t bytes = 0;
  };

  Database& db_;
  BlockLimits limits_;
  // By owner; blocks stored before blocks had owners are owner 0's, bounded by the total alone.
  std::unordered_map<std::int64_t, Usage> usage_;
  std::size_t total_bytes_ = 0;
  std::int64_t left_guests_below_ = kFirstGuestId;
  std::map<std::int32_t, std::uint64_t> locks_;
};

}  // namespace cf::server
