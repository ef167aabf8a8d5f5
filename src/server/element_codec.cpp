/*
 * Turns named values into their wire form and back. An element starts with one byte: 0 or 1
 * announces a name written out in full, a higher one is a slot that stands for a name and send
 * type already defined. Writers try a slot first and fall back to the inline form, while
 * SharedElement keeps the encoded value so that it can be reused with different NameSlots.
 */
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
  e.variable.key_hash = slot_key_hash(e.variable.key);
  return e;
}

PublishedVariable make_variable(const std::string& name, const Value& v, double precision) {
  const std::uint8_t type = wire::choose_send_type(v, precision);
  std::string key = slot_key(name, type);
  // Hashed before the key is moved into the result.
  const std::size_t hash = slot_key_hash(key);
  return PublishedVariable{v, type, std::move(key), hash};
}

void write_inline_element(wire::Writer& w, const std::string& name, const Value& v) {
  // A text goes out as 0, name, text; a number as 1, name and a full f64, whatever its send type.
  w.u8(v.is_number() ? 1 : 0);
  w.string(name);
  if (v.is_number()) {
    w.f64(v.number());
  } else {
    w.string(v.text());
  }
}

namespace {
std::size_t key_hash(const PublishedVariable& v) {
  // Zero stands for a hash not yet computed; a key that truly hashes to zero is merely hashed
  // again.
  return v.key_hash != 0 ? v.key_hash : slot_key_hash(v.key);
}
}  // namespace

void write_element(wire::Writer& w, wire::Bytes& defs, NameSlots& slots, const std::string& name,
                   const PublishedVariable& v) {
  // On false the inline form follows with its own first byte, so this relies on w being untouched
  // then.
  if (slots.write(w, defs, v.key, key_hash(v), name, v.send_type)) {
    wire::write_value_bytes(w, v.value, v.send_type);
    return;
  }
  write_inline_element(w, name, v.value);
}

SharedElement::SharedElement(const std::string& name, const PublishedVariable& v)
    : name_(name), variable_(v), hash_(key_hash(v)) {
  wire::Writer w(value_);
  wire::write_value_bytes(w, v.value, v.send_type);
}

std::uint8_t SharedElement::slot(wire::Bytes& defs, NameSlots& slots) const {
  return slots.slot(defs, variable_.key, hash_, name_, variable_.send_type);
}

wire::BytesView SharedElement::inline_form() const {
  // Built on first use and kept. The form has at least its first byte, so empty can only mean not
  // built; the returned view points into this element.
  if (inline_.empty()) {
    wire::Writer w(inline_);
    write_inline_element(w, name_, variable_.value);
  }
  return inline_;
}

}  // namespace cf::server
