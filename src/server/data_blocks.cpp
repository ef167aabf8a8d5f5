/*
 * Keeps the blocks in the database and each owner's block and byte counts in memory, so that a
 * write is held against its bounds without summing the table. The constructor rebuilds the counts
 * from the stored rows; after that, patch, forget and the guest sweep change the table first and
 * the counts second, so that a database error thrown on the way leaves the counts as they were.
 * Locks live in memory alone and patch does not consult them: a caller that honours them has to
 * ask may_write first.
 */
#include "server/data_blocks.h"

#include <algorithm>

namespace cf::server {

namespace {
constexpr std::int64_t kNoOwner = 0;
}  // namespace

std::string_view block_write_text(BlockWrite w) {
  switch (w) {
    case BlockWrite::stored:
      return "stored";
    case BlockWrite::block_too_large:
      return "the block would outgrow its bound";
    case BlockWrite::too_many_blocks:
      return "its owner has as many blocks as a player may";
    case BlockWrite::player_full:
      return "its owner's blocks would outgrow a player's bound";
    case BlockWrite::service_full:
      return "all blocks together would outgrow the service's bound";
  }
  // Reached only by a value outside the enumerators. With no default case, the compiler can warn
  // about an enumerator the switch does not handle.
  return "refused";
}

DataBlocks::DataBlocks(Database& db, BlockLimits limits) : db_(db), limits_(limits) {
  auto s = db_.prepare("SELECT owner, COUNT(*), SUM(LENGTH(bytes)) FROM blocks GROUP BY owner");
  while (s.step()) {
    const std::int64_t owner = s.integer(0);
    const Usage u{static_cast<std::size_t>(s.integer(1)), static_cast<std::size_t>(s.integer(2))};
    usage_[owner] = u;
    total_bytes_ += u.bytes;
    // One past the highest guest id found: a last guest at kFirstGuestId + 4 gives kFirstGuestId +
    // 5, the open end of the sweep's range.
    if (owner >= kFirstGuestId) left_guests_below_ = std::max(left_guests_below_, owner + 1);
  }
}

void DataBlocks::sweep_left_guests() {
  if (left_guests_below_ == kFirstGuestId) return;
  db_.prepare("DELETE FROM blocks WHERE owner >= ?1 AND owner < ?2")
      .bind(1, kFirstGuestId)
      .bind(2, left_guests_below_)
      .run();
  std::erase_if(usage_, [&](const auto& entry) {
    const bool left = entry.first >= kFirstGuestId && entry.first < left_guests_below_;
    // The bytes leave the total here, while the entry that holds their count still exists.
    if (left) total_bytes_ -= entry.second.bytes;
    return left;
  });
  left_guests_below_ = kFirstGuestId;
}

// A missing block and an empty one both read as an empty vector.
std::vector<std::uint8_t> DataBlocks::read(std::int32_t id) const {
  auto s = db_.prepare("SELECT bytes FROM blocks WHERE block_id = ?1");
  s.bind(1, std::int64_t{id});
  return s.step() ? s.blob(0) : std::vector<std::uint8_t>{};
}

std::size_t DataBlocks::bytes_written(std::int32_t id, std::size_t offset, std::size_t size) const {
  auto row = db_.prepare("SELECT LENGTH(bytes) FROM blocks WHERE block_id = ?1");
  row.bind(1, std::int64_t{id});
  // With 100 bytes stored, 20 bytes at offset 50 end at 70 and cost 20; at offset 90 they end at
  // 110 and cost the whole 110.
  const bool within = row.step() && offset + size <= static_cast<std::size_t>(row.integer(0));
  return within ? size : offset + size;
}

BlockWrite DataBlocks::patch(std::int32_t id, std::size_t offset,
                             const std::vector<std::uint8_t>& bytes, PlayerId writer) {
  // The first test keeps the subtraction in the second from wrapping below zero.
  if (offset > limits_.block_bytes || bytes.size() > limits_.block_bytes - offset) {
    return BlockWrite::block_too_large;
  }
  auto row = db_.prepare("SELECT LENGTH(bytes), owner FROM blocks WHERE block_id = ?1");
  row.bind(1, std::int64_t{id});
  const bool fresh = !row.step();
  const std::size_t length = fresh ? 0 : static_cast<std::size_t>(row.integer(0));
  const std::int64_t owner = fresh ? writer.value : row.integer(1);
  // Only bytes past the present end count: 20 bytes at offset 90 of a 100-byte block grow it by
  // 10.
  const std::size_t growth =
      offset + bytes.size() > length ? offset + bytes.size() - length : std::size_t{0};
  Usage& usage = usage_[owner];
  // Growth is charged to the block's owner, who may be another player than the writer.
  if (owner != kNoOwner) {
    if (fresh && usage.blocks >= limits_.player_blocks) return BlockWrite::too_many_blocks;
    if (usage.bytes + growth > limits_.player_bytes) return BlockWrite::player_full;
  }
  if (total_bytes_ + growth > limits_.total_bytes) return BlockWrite::service_full;
  // A fresh block goes on even without growth, since an empty write at offset 0 still has to
  // create its row.
  if (!fresh && growth == 0) {
    // Only the bytes written change: the block is neither read nor stored whole.
    if (!bytes.empty()) {
      db_.write_blob("blocks", "bytes", id, offset, bytes);
    }
    return BlockWrite::stored;
  }
  std::vector<std::uint8_t> block = fresh ? std::vector<std::uint8_t>{} : read(id);
  // A stored block gets here only when it grows, so the resize never cuts it. A gap is filled with
  // zeros: 5 bytes at offset 15 of a 10-byte block leave bytes 10 to 14 zero.
  block.resize(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
  auto s = db_.prepare(
      "INSERT INTO blocks (block_id, bytes, owner) VALUES (?1, ?2, ?3) "
      "ON CONFLICT (block_id) DO UPDATE SET bytes = excluded.bytes");
  s.bind(1, std::int64_t{id}).bind_blob(2, block).bind(3, owner).run();
  // Counted once the row is stored, so a refused write counts nothing.
  usage.blocks += fresh ? 1 : 0;
  usage.bytes += growth;
  total_bytes_ += growth;
  return BlockWrite::stored;
}

void DataBlocks::forget(PlayerId owner) {
  const auto it = usage_.find(owner.value);
  if (it == usage_.end()) return;
  db_.prepare("DELETE FROM blocks WHERE owner = ?1").bind(1, owner.value).run();
  total_bytes_ -= it->second.bytes;
  usage_.erase(it);
}

bool DataBlocks::lock(std::int32_t id, std::uint64_t holder) {
  auto it = locks_.find(id);
  // The holder may lock again; another connection is refused at once rather than queued.
  if (it != locks_.end() && it->second != holder) return false;
  locks_[id] = holder;
  return true;
}

bool DataBlocks::may_write(std::int32_t id, std::uint64_t holder) const {
  auto it = locks_.find(id);
  return it == locks_.end() || it->second == holder;
}

void DataBlocks::unlock(std::int32_t id, std::uint64_t holder) {
  auto it = locks_.find(id);
  if (it != locks_.end() && it->second == holder) locks_.erase(it);
}

void DataBlocks::release_all(std::uint64_t holder) {
  std::erase_if(locks_, [holder](const auto& entry) { return entry.second == holder; });
}

}  // namespace cf::server
