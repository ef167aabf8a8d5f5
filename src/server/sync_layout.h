#pragma once
// Where a synchronisation body's variables start and how many there are, so that the server can
// relay the body with the names of its receivers.
#include <cstddef>
#include <optional>

#include "service/wire/bytes.h"

namespace cf::server {

// The byte length of a sync body's fixed part (up to its variables) and its variable count;
// nullopt when the payload is too short.
struct SyncLayout {
  std::size_t header = 0;
  std::size_t variables = 0;
};
std::optional<SyncLayout> sync_layout(bool has_sync_id, wire::BytesView payload);

}  // namespace cf::server
