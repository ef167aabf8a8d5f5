#pragma once
// The body of the three synchronisations (one-time, extended, full): one layout under six ids,
// the second id of each pair chosen by the variant bit.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "service/core/connection.h"
#include "service/state/sync_id.h"
#include "service/wire/reader.h"
#include "service/wire/slots.h"

namespace cf::service {

enum class SyncKind : std::uint8_t { onetime = 0, extended = 1, full = 2 };

struct SyncVariable {
  std::string name;
  Value value;
  double precision = 0.01;
};

struct SyncBody {
  SyncKind kind = SyncKind::onetime;
  SyncId id;                // extended and full only
  std::int64_t object = 0;  // the kind number
  double x = 0, y = 0, direction = 0, speed = 0;
  std::vector<SyncVariable> variables;
};

std::uint8_t sync_message_id(SyncKind kind, bool variant);
// The kind a message id carries; nullopt for another id.
std::optional<SyncKind> sync_kind_of(std::uint8_t id);

void write_sync_body(Outgoing& out, const SyncBody& body);
// Reads the body after the sender's player slot.
SyncBody read_sync_body(wire::Reader& r, SyncKind kind, const wire::NameSlotTable& names);

}  // namespace cf::service
