#pragma once
// The packed motion fields: the position message's forms and the three-byte speed and
// direction, read so that a newcomer can be shown where a player stands.
#include <cstdint>

#include "server/client_state.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server {

// Reads the fields of a position message with `mask` (its id minus 190) into `p`.
void read_position_fields(std::uint8_t mask, wire::Reader& r, Position& p);

void write_speed_dir24(wire::Writer& w, double speed, double direction);
void read_speed_dir24(wire::Reader& r, double& speed, double& direction);

// The byte length of a sync body's fixed part (up to its variables) and its variable count;
// nullopt when the payload is too short.
struct SyncLayout {
  std::size_t header = 0;
  std::size_t variables = 0;
};
std::optional<SyncLayout> sync_layout(bool has_sync_id, wire::BytesView payload);

}  // namespace cf::server
