#pragma once
// The compact position message: its id (190 + mask) says which fields follow and in which form.
// The client writes and reads it; the server reads it to show a newcomer where a player stands.
#include <cstdint>

#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::wire {

inline constexpr std::uint8_t kPositionBase = msg::kPositionFirst;

namespace position_bit {
inline constexpr int kX = 1;
inline constexpr int kY = 2;
inline constexpr int kSpeed = 4;
inline constexpr int kDirection = 8;
}  // namespace position_bit

struct Position {
  double x = 0, y = 0, speed = 0, direction = 0;
};

// Appends the fields for the changed values and returns the mask. Coordinates are rounded to
// whole numbers first, so each value fits the form chosen for it.
std::uint8_t write_position(Writer& w, int changed, const Position& p);
// Reads the fields that `mask` announces over `p` (fields not sent keep their values). A mask of
// no motion form may end before its direction byte; any other missing field fails the reader.
void read_position(Reader& r, std::uint8_t mask, Position& p);

}  // namespace cf::wire
