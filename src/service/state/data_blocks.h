#pragma once
// Binary data blocks: byte arrays the service stores under a number. A block is opened (maybe
// locked), its bytes arrive, typed values are read and written at a movable position, and the
// close sends back only the range that changed.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/base/value.h"
#include "service/core/actions.h"
#include "service/core/callbacks.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/host.h"
#include "service/core/message_table.h"
#include "service/wire/bytes.h"

namespace cf::service {

namespace bdb {
inline constexpr int kU8 = 301;
inline constexpr int kU16 = 302;
inline constexpr int kU32 = 303;
inline constexpr int kS8 = 304;
inline constexpr int kS16 = 305;
inline constexpr int kS32 = 306;
inline constexpr int kString = 307;
inline constexpr int kF32 = 308;
inline constexpr int kF64 = 309;
}  // namespace bdb

inline constexpr std::size_t kBlockStartSize = 32;

struct DataBlock {
  int callback = -1;
  wire::Bytes bytes = wire::Bytes(kBlockStartSize, '\0');
  std::size_t position = 0;
  bool opened = false;
  int locked = 0;
  std::int64_t change_min = 1073741824;
  std::int64_t change_max = -1;
};

class DataBlocks final {
 public:
  DataBlocks(Connection& connection, Errors& errors, Host& host, Callbacks& callbacks,
             ActionQueue& actions)
      : connection_(connection),
        errors_(errors),
        host_(host),
        callbacks_(callbacks),
        actions_(actions) {}
  void register_handlers(MessageTable& messages);

  void orv_bdb_open(std::int32_t id, bool lock, int callback);
  void orv_bdb_seek(std::int32_t id, std::size_t position);
  std::size_t orv_bdb_tell(std::int32_t id);
  std::size_t orv_bdb_size(std::int32_t id);
  double orv_bdb_read_real(std::int32_t id, int type);
  // "" when the text's length or bytes would run past the block's end.
  std::string orv_bdb_read_string(std::int32_t id);
  Value orv_bdb_read(std::int32_t id, int type);
  void orv_bdb_write_real(std::int32_t id, int type, double value);
  void orv_bdb_write_string(std::int32_t id, const std::string& text);
  void orv_bdb_write(std::int32_t id, int type, const Value& value);
  std::string orv_bdb_read_hex(std::int32_t id, int count);
  void orv_bdb_write_hex(std::int32_t id, const std::string& text);
  void orv_bdb_close(std::int32_t id);

  const DataBlock* block(std::int32_t id) const;

 private:
  DataBlock* get(std::int32_t id);
  std::size_t field_size(int type);
  void mark(DataBlock& b, std::size_t from, std::size_t to);

  Connection& connection_;
  Errors& errors_;
  Host& host_;
  Callbacks& callbacks_;
  ActionQueue& actions_;
  std::unordered_map<std::int32_t, DataBlock> blocks_;
};

}  // namespace cf::service
