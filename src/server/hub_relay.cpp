// Relay within a session: every receiver gets what it is sent through its own slot tables, and
// the sender is always the connection's own player.
#include <fmt/core.h>

#include <type_traits>

#include "server/element_codec.h"
#include "server/held_size.h"
#include "server/hub.h"
#include "server/limits.h"
#include "server/sync_layout.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/typed_value.h"

namespace cf::server {

namespace msg = wire::msg;

// The message id itself carries the kind of variable, as its distance from kNameSlotFirst. Slots
// below kFirstSlot cannot be defined; relay_variable, for one, uses 0 to mean that no slot stands
// for the name.
bool Hub::on_name_slot(Client& c, wire::Reader& r, const Incoming& in) {
  const std::uint8_t slot = r.u8();
  std::string name = r.string();
  const std::uint8_t type = r.u8();
  // A longer name does not fit a definition's one-byte prefix.
  if (!r.ok() || slot < wire::kFirstSlot || name.size() > wire::kMaxSlotName) return false;
  if (!c.state.login) {
    // Before a login the names add up, even when a slot is defined again, so redefining does not
    // get round the bound. log_out sets the sum back to 0.
    c.state.slot_names_before_login += held_bytes(name, {});
    if (c.state.slot_names_before_login > limits::kMaxSlotNamesBeforeLogin) return false;
  }
  c.state.rx_names.define(static_cast<wire::VariableKind>(in.id - msg::kNameSlotFirst), slot,
                          std::move(name), type);
  return true;
}

bool Hub::on_player_slot(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint8_t slot = r.u8();
  const PlayerId player = r.id64();
  if (!r.ok() || slot < wire::kFirstSlot) return false;
  c.state.rx_players.define(slot, player);
  return true;
}

// Each receiver's frame is written straight into its output: the slots come first, since a new
// slot's definition must reach the receiver before the frame that uses it.
void Hub::relay_variable(Client& to, PlayerId subject, const SharedElement& e) {
  wire::Bytes& out = to.connection->output();
  // slot() may append a definition to out, so both slots are fetched before the frame is begun; a
  // definition written later would land after the frame that needs it.
  const auto player = static_cast<char>(to.state.tx_players.slot(out, subject));
  const auto name = static_cast<char>(e.slot(out, to.state.tx_names[0]));
  // Name slot 0 means this receiver has no slot for the name, so the name is spelled out in the
  // inline form.
  if (name != 0) {
    wire::append_frame(out, msg::kPlayerVariable, {{&player, 1}, {&name, 1}, e.value()});
  } else {
    wire::append_frame(out, msg::kPlayerVariable, {{&player, 1}, e.inline_form()});
  }
  // The frame was appended directly and not through send(), so the connection has to be told that
  // there is output.
  to.connection->note_output();
}

// For a single receiver. A relay to many builds the SharedElement once and calls the overload
// above.
void Hub::relay_variable(Client& to, PlayerId subject, const std::string& name,
                         const PublishedVariable& v) {
  relay_variable(to, subject, SharedElement(name, v));
}

// Puts the subject's slot, as this receiver knows it, before a payload that is the same for all
// receivers.
void Hub::relay_raw(Client& to, std::uint8_t id, PlayerId subject, wire::BytesView payload) {
  wire::Bytes& out = to.connection->output();
  const auto player = static_cast<char>(to.state.tx_players.slot(out, subject));
  wire::append_frame(out, id, {{&player, 1}, payload});
  to.connection->note_output();
}

// Checks, stores, then relays, so a refused variable changes nothing. The login is read untested,
// so the handler must run only for a client that is logged in.
bool Hub::on_player_variable(Client& c, wire::Reader& r, const Incoming&) {
  Element e = read_element(r, c.state.rx_names, wire::VariableKind::player);
  if (!r.ok() || e.name.empty()) return false;
  const PlayerId self = c.state.login->id;
  if (e.name.size() > limits::kMaxVariableName ||
      e.variable.value.text().size() > limits::kMaxVariableBytes) {
    return false;
  }
  if (e.name == "xstorm") {
    // What viewers see of "xstorm" is what the player's game holds; the matchmaker knows it.
    matchmaker_.set_xstorm(self, e.variable.value.number());
    return true;
  }
  // The server's own "xstorm" counts against none of the player's bounds.
  auto& vars = c.state.variables;
  auto it = vars.find(e.name);
  const bool grows = it == vars.end();
  // The total as it would be after the write: with 1000 bytes held, a value that costs 60
  // replacing one that cost 40 gives 1020. The old cost is part of the total, so the unsigned
  // subtraction cannot wrap.
  const std::size_t bytes = c.state.variable_bytes + held_bytes(e.name, e.variable.value.text()) -
                            (grows ? 0 : held_bytes(it->first, it->second.value.text()));
  // The count limits new names only; a player at the limit can still change a variable he has.
  if ((grows && vars.size() - vars.count("xstorm") >= limits::kMaxVariablesPerPlayer) ||
      bytes > limits::kMaxPlayerVariablesBytes) {
    fmt::print("{} (player {}) published past the bounds of a player's variables\n",
               c.state.login->name, self.value);
    return false;
  }
  c.state.variable_bytes = bytes;
  if (grows) {
    vars.emplace(e.name, e.variable);
  } else {
    it->second = e.variable;
  }
  // Kept apart as a number because on_chat compares teams for each viewer.
  if (e.name == "team") c.state.team = e.variable.value.number();
  const SharedElement shared(e.name, e.variable);
  // The second callback gets a viewer ahead of his turn and prefetches his name table for this
  // variable's hash.
  each_viewer(
      self, [&](Client& to) { relay_variable(to, self, shared); },
      [&](const Client& ahead) { ahead.state.tx_names[0].prefetch(e.variable.key_hash); });
  // Comes after the relay, so the new value goes to those who were viewers before the matchmaker
  // acts on the room.
  if (e.name == "room" && e.variable.value.is_number()) {
    matchmaker_.set_room(self, e.variable.value.number());
  }
  return true;
}

// With with_sender the sender's slot goes in front, and it differs per receiver; without it all
// viewers get identical bytes.
void Hub::relay_to_viewers(Client& c, std::uint8_t id, wire::BytesView payload, bool with_sender) {
  const PlayerId self = c.state.login->id;
  each_viewer(self, [&](Client& to) {
    if (with_sender) {
      relay_raw(to, id, self, payload);
    } else {
      wire::append_frame(to.connection->output(), id, payload);
      to.connection->note_output();
    }
  });
}

bool Hub::on_position(Client& c, wire::Reader& r, const Incoming& in) {
  // Reading starts from the last known position, in a copy: a message cut short leaves the stored
  // position as it was.
  Position p = c.state.position.value_or(Position{});
  wire::read_position(r, static_cast<std::uint8_t>(in.id - msg::kPositionFirst), p);
  if (!r.ok()) return false;
  c.state.position = p;
  relay_to_viewers(c, in.id, in.payload, true);
  return true;
}

// The header can be passed on as it came, but the variables cannot: their name slots are the
// sender's, so they are decoded here and written anew for each viewer.
bool Hub::on_sync(Client& c, wire::Reader&, const Incoming& in) {
  const bool onetime = in.id >= msg::kSyncOnetimeFirst && in.id <= msg::kSyncOnetimeLast;
  const auto layout = sync_layout(!onetime, in.payload);
  if (!layout) return false;
  wire::Reader r(in.payload.substr(layout->header));
  std::vector<Element> vars;
  // All variables are read before the first send, so a malformed message reaches nobody.
  for (std::size_t i = 0; i < layout->variables; ++i) {
    vars.push_back(read_element(r, c.state.rx_names, wire::VariableKind::sync_body));
  }
  if (!r.ok()) return false;
  const PlayerId self = c.state.login->id;
  const wire::BytesView header = in.payload.substr(0, layout->header);
  each_viewer(self, [&](Client& to) {
    wire::Bytes out;
    wire::Writer w(out);
    // Definitions go straight to the output while the body grows in out. send() then puts the body
    // behind them, as the receiver needs.
    wire::Bytes& defs = to.connection->output();
    to.state.tx_players.write(w, defs, self);
    out.append(header);
    for (const Element& e : vars)
      write_element(w, defs, to.state.tx_names[4], e.name, e.variable);
    send(to, in.id, out);
  });
  return true;
}

bool Hub::on_instance_message(Client& c, wire::Reader& r, const Incoming& in) {
  const std::uint16_t sync_id = r.u16();
  if (in.id != msg::kInstanceVariable) {
    if (in.id == msg::kInstance4d) {
      r.s32();
      r.s32();
      r.le(3);
    }
    if (!r.ok()) return false;
    // Only the bytes that were read go on: of a 20-byte payload with 7 left unread, 13 are
    // relayed.
    relay_to_viewers(c, in.id, in.payload.substr(0, in.payload.size() - r.remaining()), false);
    return true;
  }
  const Element e = read_element(r, c.state.rx_names, wire::VariableKind::instance);
  if (!r.ok()) return false;
  // A variable's name slot is valid only on the sender's connection, so this kind is encoded again
  // for each viewer.
  for (Client* to : viewer_clients(c.state.login->id)) {
    wire::Bytes out;
    wire::Writer w(out);
    w.u16(sync_id);
    write_element(w, to->connection->output(), to->state.tx_names[5], e.name, e.variable);
    send(*to, in.id, out);
  }
  return true;
}

// Picks one heir and tells the sender and his viewers the same one. Without viewers there is
// nobody to hand over to, and the message is accepted without effect.
bool Hub::on_handover(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint16_t sync_id = r.u16();
  if (!r.ok()) return false;
  const PlayerId self = c.state.login->id;
  const auto& viewers = matchmaker_.viewers(self);
  std::optional<PlayerId> heir = matchmaker_.master_of(self);
  // The master is preferred, but only if he is another player who views the sender. Otherwise the
  // lowest id wins: with viewers 12, 7 and 30 and a master who is not among them, the heir is 7.
  if (!heir || *heir == self || !viewers.count(*heir)) {
    heir.reset();
    for (PlayerId v : viewers) {
      if (!heir || v.value < heir->value) heir = v;
    }
  }
  if (!heir) return true;
  auto tell = [&](Client& to) {
    wire::Bytes out;
    wire::Writer w(out);
    w.u16(sync_id);
    // The heir is named by a slot, which each receiver has its own number for, so the body is
    // built per receiver.
    to.state.tx_players.write(w, to.connection->output(), *heir);
    send(to, msg::kHandover, out);
  };
  tell(c);
  for (PlayerId v : viewers) {
    if (Client* to = client_of(v)) tell(*to);
  }
  return true;
}

// The body is encoded once; only the sender's slot in front of it differs, which relay_raw adds.
bool Hub::on_chat(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint32_t colour = r.u32();
  const std::string text = r.string();
  if (!r.ok() || text.size() > limits::kMaxChatBytes) return false;
  const PlayerId self = c.state.login->id;
  wire::Bytes body;
  wire::Writer w(body);
  w.s32(static_cast<std::int32_t>(colour));
  w.string(text);
  for (PlayerId viewer : matchmaker_.viewers(self)) {
    Client* to = client_of(viewer);
    // Team-only is the sender's setting: his messages then reach only viewers of his team,
    // whatever mode those viewers have chosen.
    if (!to || !shown_to(*to, self) || (c.state.team_only_chat && to->state.team != c.state.team)) {
      continue;
    }
    relay_raw(*to, msg::kChat, self, body);
  }
  return true;
}

bool Hub::on_chat_mode(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint8_t team_only = r.u8();
  if (!r.ok()) return false;
  c.state.team_only_chat = team_only != 0;
  return true;
}

// The first byte is the target's slot in the sender's numbering. It is taken off, and relay_raw
// puts the sender's slot in the receiver's numbering in its place. The values are read only to
// find where they end.
bool Hub::on_p2p(Client& c, wire::Reader& r, const Incoming& in) {
  const PlayerId target = c.state.rx_players.get(r.u8());
  r.u8();
  const std::uint8_t count = r.u8();
  for (int i = 0; i < count; ++i)
    wire::read_value(r);
  if (!r.ok()) return false;
  const PlayerId self = c.state.login->id;
  // A target who is no viewer of the sender gets nothing, and the sender keeps his connection.
  if (!matchmaker_.viewers(self).count(target)) return true;
  // The id, the count and the values go on as they came.
  const wire::BytesView body = in.payload.substr(1, in.payload.size() - r.remaining() - 1);
  Client* to = client_of(target);
  if (to && shown_to(*to, self)) relay_raw(*to, msg::kP2p, self, body);
  return true;
}

}  // namespace cf::server
