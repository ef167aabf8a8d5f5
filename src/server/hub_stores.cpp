// The key-value stores, global variables and team scores.
#include <fmt/core.h>

#include "server/element_codec.h"
#include "server/held_size.h"
#include "server/hub.h"
#include "service/wire/message_ids.h"

namespace cf::server {

namespace msg = wire::msg;

namespace {
Value to_value(const StoredValue& v) {
  return is_text(v) ? Value(std::get<std::string>(v)) : Value(std::get<double>(v));
}
StoredValue to_stored(const Value& v) {
  return v.is_number() ? StoredValue(v.number()) : StoredValue(v.text());
}
}  // namespace

// Charges one write, then its block bytes, against the client's two budgets per second. The
// handlers here return false when it fails. The client must be logged in, as the log line names
// the player.
bool Hub::within_write_rate(Client& c, std::size_t block_bytes) {
  ClientState& s = c.state;
  const bool writes = s.writes.add(1, settings_.writes_per_second);
  // A write over the count is not charged for its bytes, and the flag then tells the log line
  // which of the two bounds was passed.
  if (writes && s.block_bytes.add(block_bytes, settings_.block_bytes_per_second)) return true;
  fmt::print("{} (player {}) wrote more than {} in a second\n", s.login->name, s.login->id.value,
             writes ? fmt::format("{} bytes of data blocks", settings_.block_bytes_per_second)
                    : fmt::format("{} times", settings_.writes_per_second));
  return false;
}

void Hub::log_refused(const Login& who, std::string_view what, const std::string& name,
                      std::size_t text_bytes, Refusal refusal) {
  // A refusal that is only answered can be repeated at will; one that closes its sender costs
  // the sender its connection, and is told like every other close.
  const auto more = refusal == Refusal::answered ? refused_writes_log_.note() : std::string();
  if (!more) return;
  fmt::print(
      "{} (player {}) wrote past the bounds of {}: a name of {} bytes and a text of {} "
      "bytes, not stored{}\n",
      who.name, who.id.value, what, name.size(), text_bytes, *more);
}

// A missing value is sent as a delete of the key, so a caller can pass on whatever a lookup gave.
// The message is the store's write id in both cases, and the matching delete id is chosen from it.
void Hub::send_store_value(Client& c, std::uint8_t message, const std::string& key,
                           const std::optional<StoredValue>& v) {
  wire::Bytes out;
  wire::Writer w(out);
  if (v) {
    write_inline_element(w, key, to_value(*v));
    send(c, message, out);
    return;
  }
  w.string(key);
  send(c, message == msg::kGameStorageWrite ? msg::kGameStorageDelete : msg::kPlayerStorageDelete,
       out);
}

bool Hub::on_game_store_write(Client& c, wire::Reader& r, const Incoming&) {
  const Element e = read_element(r, c.state.rx_names, wire::VariableKind::game_storage);
  if (!r.ok() || !within_write_rate(c)) return false;
  // put() is not reached for a player who is no moderator. A false result can thus mean missing
  // rights or a passed bound, and only the latter is logged.
  const bool stored =
      c.state.login->moderator && game_store_.put(e.name, to_stored(e.variable.value));
  if (!stored) {
    if (c.state.login->moderator) {
      log_refused(*c.state.login, "the game store", e.name, e.variable.value.text().size());
    }
    // Not written: the sender's copy goes back to what the store holds.
    send_store_value(c, msg::kGameStorageWrite, e.name, game_store_.get(e.name));
    return true;
  }
  for (auto& [id, other] : by_player_) {
    // The sender has the value already; the others are told what was stored.
    if (other != &c)
      send_store_value(*other, msg::kGameStorageWrite, e.name, to_stored(e.variable.value));
  }
  return true;
}

bool Hub::on_game_store_delete(Client& c, wire::Reader& r, const Incoming&) {
  const std::string key = r.string();
  if (!r.ok() || !within_write_rate(c)) return false;
  if (!c.state.login->moderator) {
    // A refused delete is undone on the sender's side by sending the value again, or a delete if
    // the store has no such key.
    send_store_value(c, msg::kGameStorageWrite, key, game_store_.get(key));
    return true;
  }
  game_store_.erase(key);
  for (auto& [id, other] : by_player_) {
    if (other != &c) send_store_value(*other, msg::kGameStorageWrite, key, std::nullopt);
  }
  return true;
}

// The store belongs to one player, so no one else is told. A write that fits is silent, and one
// that does not is answered with the value that stays.
bool Hub::on_player_store_write(Client& c, wire::Reader& r, const Incoming&) {
  const Element e = read_element(r, c.state.rx_names, wire::VariableKind::player_storage);
  if (!r.ok() || !within_write_rate(c)) return false;
  auto& store = c.state.player_store;
  const StoredValue value = to_stored(e.variable.value);
  if (!store_fits(store, store_size(store), e.name, value, kPlayerStoreBounds)) {
    log_refused(*c.state.login, "the player store", e.name, e.variable.value.text().size());
    auto it = store.find(e.name);
    // If the key had no value before, the sender is told to delete it.
    send_store_value(c, msg::kPlayerStorageWrite, e.name,
                     it == store.end() ? std::nullopt : std::optional<StoredValue>(it->second));
    return true;
  }
  // The records come first: if that write throws, the copy in memory still holds the old value.
  records_.put(c.state.login->id, e.name, value);
  store[e.name] = value;
  return true;
}

bool Hub::on_player_store_delete(Client& c, wire::Reader& r, const Incoming&) {
  const std::string key = r.string();
  if (!r.ok() || !within_write_rate(c)) return false;
  c.state.player_store.erase(key);
  records_.erase(c.state.login->id, key);
  return true;
}

// Unlike the stores, a write past the bounds closes the sender here instead of being answered. An
// ignored one is accepted but not passed on.
bool Hub::on_global(Client& c, wire::Reader& r, const Incoming&) {
  const Element e = read_element(r, c.state.rx_names, wire::VariableKind::global);
  if (!r.ok() || e.name.empty() || !within_write_rate(c)) return false;
  const GlobalVariables::Put put = globals_.put(e.name, e.variable);
  if (put == GlobalVariables::Put::refused) {
    log_refused(*c.state.login, "the global variables", e.name, e.variable.value.text().size(),
                Refusal::closes);
    return false;
  }
  if (put == GlobalVariables::Put::ignored) return true;
  for (auto& [id, other] : by_player_) {
    if (other == &c) continue;
    wire::Bytes out;
    wire::Writer w(out);
    // Each receiver has its own slots for global names, so the body cannot be shared.
    write_element(w, other->connection->output(), other->state.tx_names[1], e.name, e.variable);
    send(*other, msg::kGlobalVariable, out);
  }
  return true;
}

bool Hub::on_team_score(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint8_t team = r.u8();
  const float score = r.f32();
  if (!r.ok()) return false;
  // Teams are 0 to 9. A higher number is dropped without closing the sender, and must not reach
  // the index below.
  if (team >= 10) return true;
  const PlayerId self = c.state.login->id;
  const SessionId session = matchmaker_.session_of(self);
  auto& scores = team_scores_[session];
  scores[team] = score;
  wire::Bytes out;
  wire::Writer w(out);
  w.u8(team);
  w.f32(score);
  // The sender gets the score back as well, and is skipped in the loop so that it comes once.
  send(c, msg::kTeamScore, out);
  for (PlayerId member : matchmaker_.session_members(session)) {
    if (member == self) continue;
    if (Client* to = client_of(member)) send(*to, msg::kTeamScore, out);
  }
  return true;
}

// With all false only scores other than 0 are sent, which suits a client that still has zeros.
// With all true the zeros go too and overwrite older scores: if only team 3 has points, that is
// one message against ten.
void Hub::send_team_scores(Client& c, SessionId session, bool all) {
  const auto it = team_scores_.find(session);
  for (std::uint8_t team = 0; team < 10; ++team) {
    // A session without an entry counts as all zeros, and find() adds none for it.
    const float score = it == team_scores_.end() ? 0.0F : it->second[team];
    if (score == 0.0F && !all) continue;
    wire::Bytes out;
    wire::Writer w(out);
    w.u8(team);
    w.f32(score);
    send(c, msg::kTeamScore, out);
  }
}

}  // namespace cf::server
