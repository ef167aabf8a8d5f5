// Sessions, the moderators' rights, pings and the messages that need only an answer.
#include <ctime>

#include "server/hub.h"
#include "service/wire/message_ids.h"

namespace cf::server {

namespace msg = wire::msg;

namespace {
constexpr std::uint8_t kKickedStatus = 1;
constexpr std::uint8_t kBannedStatus = 7;
constexpr std::size_t kMaxTagBytes = 64;
constexpr std::size_t kMaxReasonBytes = 256;
}  // namespace

void Hub::send_session_list(Client& c) {
  const auto sessions = matchmaker_.sessions();
  wire::Bytes out;
  wire::Writer w(out);
  const std::size_t n = std::min<std::size_t>(sessions.size(), 255);
  w.u8(static_cast<std::uint8_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    w.u32(sessions[i].id);
    w.u8(sessions[i].type);
    w.u8(static_cast<std::uint8_t>(std::min<std::size_t>(sessions[i].players, 255)));
    w.string(sessions[i].tag);
  }
  send(c, msg::kSessionList, out);
}

bool Hub::on_session_create(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint8_t type = r.u8();
  std::string tag = r.string();
  if (!r.ok() || tag.size() > kMaxTagBytes) return false;
  matchmaker_.create_session(c.state.login->id, type, std::move(tag));
  apply_effects();
  send_session_list(c);
  return true;
}

bool Hub::on_session_join(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint16_t session = r.u16();
  if (!r.ok()) return false;
  matchmaker_.join_session(c.state.login->id, session);
  apply_effects();
  send_session_list(c);
  return true;
}

void Hub::kick(PlayerId id, std::uint8_t status, const std::string& reason) {
  Client* target = client_of(id);
  if (!target) return;
  wire::Bytes out;
  wire::Writer w(out);
  w.u8(status);
  w.string(reason);
  send(*target, msg::kKicked, out);
  log_out(*target, false);
}

bool Hub::on_kick(Client& c, wire::Reader& r, const Incoming&) {
  const PlayerId target = c.state.rx_players.get(r.u8());
  const std::string reason = r.string();
  if (!r.ok() || reason.size() > kMaxReasonBytes) return false;
  if (c.state.login->moderator) kick(target, kKickedStatus, reason);
  return true;
}

bool Hub::on_ban(Client& c, wire::Reader& r, const Incoming&) {
  const PlayerId target = c.state.rx_players.get(r.u8());
  const std::string reason = r.string();
  const std::int32_t days = r.s32();
  if (!r.ok() || reason.size() > kMaxReasonBytes || !within_write_rate(c)) return false;
  if (!c.state.login->moderator) return true;
  // A ban of 0 days (or fewer) only kicks.
  if (days > 0 && !is_guest(target) && accounts_.find(target)) {
    accounts_.ban(target,
                  static_cast<std::int64_t>(std::time(nullptr)) + std::int64_t{days} * 86400);
    kick(target, kBannedStatus, reason);
  } else {
    kick(target, kKickedStatus, reason);
  }
  return true;
}

bool Hub::on_unban(Client& c, wire::Reader& r, const Incoming&) {
  const std::string name = r.string();
  if (!r.ok() || !within_write_rate(c)) return false;
  if (c.state.login->moderator) accounts_.unban(name);
  return true;
}

bool Hub::on_ping_reply(Client& c, wire::Reader&, const Incoming&) {
  if (c.state.ping_sent.time_since_epoch().count() != 0) {
    const auto rtt = std::chrono::steady_clock::now() - c.state.ping_sent;
    c.state.ping_ms =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(rtt).count());
  }
  return true;
}

bool Hub::on_data_update(Client& c, wire::Reader& r, const Incoming&) {
  const std::int32_t request = r.s32();
  r.s32();
  r.s32();
  r.string();
  if (!r.ok()) return false;
  // Nothing is ever out of date here: the answer is the request itself.
  wire::Bytes out;
  wire::Writer(out).s32(request);
  send(c, msg::kDataUpdateReply, out);
  return true;
}

bool Hub::on_ignored(Client&, wire::Reader&, const Incoming&) {
  return true;
}

}  // namespace cf::server
