#include "server/data_blocks.h"

#include <algorithm>

#include "server/limits.h"

namespace cf::server {

std::vector<std::uint8_t> DataBlocks::read(std::int32_t id) const {
  auto s = db_.prepare("SELECT bytes FROM blocks WHERE block_id = ?1");
  s.bind(1, std::int64_t{id});
  return s.step() ? s.blob(0) : std::vector<std::uint8_t>{};
}

bool DataBlocks::patch(std::int32_t id, std::size_t offset,
                       const std::vector<std::uint8_t>& bytes) {
  if (offset > limits::kMaxBlockBytes || bytes.size() > limits::kMaxBlockBytes - offset) {
    return false;
  }
  auto block = read(id);
  if (block.size() < offset + bytes.size()) block.resize(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
  auto s = db_.prepare("INSERT OR REPLACE INTO blocks (block_id, bytes) VALUES (?1, ?2)");
  s.bind(1, std::int64_t{id}).bind_blob(2, block).run();
  return true;
}

bool DataBlocks::lock(std::int32_t id, std::uint64_t holder) {
  auto it = locks_.find(id);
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
