#include "service/wire/variable.h"

#include "service/wire/typed_value.h"

namespace cf::wire {

void write_variable(Writer& payload, Bytes& send_buffer, NameSlotSender& slots,
                    std::string_view name, const Value& value, double precision) {
  const std::uint8_t type = choose_send_type(value, precision);
  if (slots.write(payload, send_buffer, name, type)) {
    write_value_bytes(payload, value, type);
    return;
  }
  payload.u8(value.is_number() ? 1 : 0);
  payload.string(name);
  if (value.is_number()) {
    payload.f64(value.number());
  } else {
    payload.string(value.text());
  }
}

Variable read_variable(Reader& r, const NameSlotTable& table, VariableKind kind) {
  const std::uint8_t first = r.u8();
  Variable v;
  v.name = first <= 1 ? r.string() : table.name(kind, first);
  v.value = read_value(r, table.type(kind, first));
  v.first = first;
  return v;
}

}  // namespace cf::wire
