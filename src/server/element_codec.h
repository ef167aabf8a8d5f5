#pragma once
// Variable elements as the server passes them on: in the form their sender chose, through the
// receiver's own name slots.
#include <string>

#include "server/client_state.h"
#include "service/wire/reader.h"
#include "service/wire/slots.h"
#include "service/wire/writer.h"

namespace cf::server {

struct Element {
  std::string name;
  PublishedVariable variable;
};

// Reads one element through the sender's receive table; check the reader afterwards.
Element read_element(wire::Reader& r, const NameTable& table, wire::VariableKind kind);

// Writes the element for one receiver: a slot byte (its definition goes to `defs` first) and
// the value in the sender's form, or the inline form at the first use of the name.
void write_element(wire::Writer& w, wire::Bytes& defs, NameSlots& slots, const std::string& name,
                   const PublishedVariable& v);

// An element encoded once for all the receivers of a relay, of which only the slot byte differs
// from one receiver to the next.
class SharedElement final {
 public:
  SharedElement(const std::string& name, const PublishedVariable& v);
  // The receiver's slot for it (a new slot's definition goes to `defs` first), or 0 where it
  // goes inline.
  std::uint8_t slot(wire::Bytes& defs, NameSlots& slots) const;
  // What follows the slot byte: the value in the sender's form.
  wire::BytesView value() const { return value_; }
  // The whole element in the inline form, made at the first receiver that needs it.
  wire::BytesView inline_form() const;

 private:
  const std::string& name_;
  const PublishedVariable& variable_;
  std::size_t hash_;
  wire::Bytes value_;
  mutable wire::Bytes inline_;
};

// A variable of the server's own making, with its key.
PublishedVariable make_variable(const std::string& name, const Value& v, double precision);

// The inline form, which needs no slot: for values the server itself sends.
void write_inline_element(wire::Writer& w, const std::string& name, const Value& v);

}  // namespace cf::server
