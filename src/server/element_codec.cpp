#include "server/element_codec.h"

#include "service/wire/typed_value.h"

namespace cf::server {

Element read_element(wire::Reader& r, const NameTable& table, wire::VariableKind kind) {
  const std::uint8_t first = r.u8();
  Element e;
  e.name = first <= 1 ? r.string() : table.name(kind, first);
  e.variable.send_type = table.type(kind, first);
  e.variable.value = wire::read_value(r, e.variable.send_type);
  e.variable.key = slot_key(e.name, e.variable.send_type);
  return e;
}

PublishedVariable make_variable(const std::string& name, const Value& v, double precision) {
  const std::uint8_t type = wire::choose_send_type(v, precision);
  return PublishedVariable{v, type, slot_key(name, type)};
}

void write_inline_element(wire::Writer& w, const std::string& name, const Value& v) {
  w.u8(v.is_number() ? 1 : 0);
  w.string(name);
  if (v.is_number()) {
    w.f64(v.number());
  } else {
    w.string(v.text());
  }
}

void write_element(wire::Writer& w, wire::Bytes& defs, NameSlots& slots, const std::string& name,
                   const PublishedVariable& v) {
  if (slots.write(w, defs, v.key, name, v.send_type)) {
    wire::write_value_bytes(w, v.value, v.send_type);
    return;
  }
  write_inline_element(w, name, v.value);
}

}  // namespace cf::server
