#pragma once
// A variable element: a name slot and the value in the slot's send type, or inline as
// 1, name, f64 (a number) or 0, name, wire string (a text).
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "service/wire/reader.h"
#include "service/wire/slots.h"
#include "service/wire/writer.h"

namespace cf::wire {

// Slot definitions the element needs are appended to `send_buffer` ahead of the message.
void write_variable(Writer& payload, Bytes& send_buffer, NameSlotSender& slots,
                    std::string_view name, const Value& value, double precision);

struct Variable {
  std::string name;
  Value value;
  std::uint8_t first = 0;  // the element's first byte: 0 or 1 inline, else the name slot
};
Variable read_variable(Reader& r, const NameSlotTable& table, VariableKind kind);

}  // namespace cf::wire
