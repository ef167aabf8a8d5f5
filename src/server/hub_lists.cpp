// Statistics, achievements, highscores, friends and data blocks.
#include <fmt/core.h>

#include <algorithm>

#include "server/hub.h"
#include "server/limits.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"

namespace cf::server {

namespace msg = wire::msg;

namespace {
bool defined(const std::vector<Definition>& list, std::uint32_t id) {
  return std::any_of(list.begin(), list.end(), [id](const Definition& d) { return d.id == id; });
}
}  // namespace

bool Hub::on_achievement(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint32_t id = r.u32();
  if (!r.ok() || !within_write_rate(c)) return false;
  if (defined(settings_.achievements, id)) records_.reach(c.state.login->id, id);
  return true;
}

bool Hub::on_statistic(Client& c, wire::Reader& r, const Incoming&) {
  const std::uint32_t id = r.u32();
  const double value = r.f64();
  if (!r.ok() || !within_write_rate(c)) return false;
  if (defined(settings_.statistics, id)) records_.set_statistic(c.state.login->id, id, value);
  return true;
}

wire::Bytes Hub::highscore_frames(std::uint32_t list) {
  wire::Bytes frames;
  const auto it = std::find_if(settings_.highscore_lists.begin(), settings_.highscore_lists.end(),
                               [list](const Definition& d) { return d.id == list; });
  if (it == settings_.highscore_lists.end()) return frames;
  wire::Bytes out;
  wire::Writer w(out);
  w.u32(list);
  w.string(it->text);
  wire::append_frame(frames, msg::kHighscoreList, out);
  out.clear();
  wire::Writer(out).u32(list);
  wire::append_frame(frames, msg::kHighscoreClear, out);
  for (const HighscoreEntry& entry : highscores_.top(list)) {
    out.clear();
    wire::Writer e(out);
    e.u32(list);
    e.string(entry.name);
    e.f64(entry.score);
    wire::append_frame(frames, msg::kHighscoreEntry, out);
  }
  return frames;
}

void Hub::send_highscores(Client& c, std::uint32_t list) {
  c.connection->output().append(highscore_frames(list));
  c.connection->note_output();
}

void Hub::highscores_changed(std::uint32_t list) {
  const auto sent = highscores_sent_.find(list);
  if (sent != highscores_sent_.end() &&
      std::chrono::steady_clock::now() - sent->second < limits::kHighscoreResend) {
    highscores_due_.insert(list);
    return;
  }
  broadcast_highscores(list);
}

void Hub::broadcast_highscores(std::uint32_t list) {
  highscores_sent_[list] = std::chrono::steady_clock::now();
  highscores_due_.erase(list);
  // Built once: every player holds every list.
  const wire::Bytes frames = highscore_frames(list);
  for (auto& [player, other] : by_player_) {
    other->connection->output().append(frames);
    other->connection->note_output();
  }
}

namespace {
// Counts a submission against its connection's bound per second.
bool within_score_rate(ClientState& s) {
  if (s.scores.add(1, limits::kMaxHighscoresPerSecond)) return true;
  fmt::print("{} sent more than {} highscores in a second\n", s.login->name,
             limits::kMaxHighscoresPerSecond);
  return false;
}
}  // namespace

bool Hub::on_highscore(Client& c, wire::Reader& r, const Incoming&) {
  const std::int32_t list = r.s32();
  const double score = r.f64();
  const std::uint8_t mode = r.u8();
  if (!r.ok() || !within_score_rate(c.state)) return false;
  const auto id = static_cast<std::uint32_t>(list);
  if (!defined(settings_.highscore_lists, id)) return true;
  const Login& login = *c.state.login;
  const bool changed = mode == 1 ? highscores_.replace(id, login.id, login.name, score)
                                 : highscores_.add(id, login.id, login.name, score);
  if (changed) highscores_changed(id);
  return true;
}

bool Hub::on_highscore_guest(Client& c, wire::Reader& r, const Incoming&) {
  const std::int32_t list = r.s32();
  const std::string name = r.string();
  const double score = r.f64();
  r.u8();
  if (!r.ok() || !within_score_rate(c.state)) return false;
  const auto id = static_cast<std::uint32_t>(list);
  // A guest may use any free name, but not an account's.
  const bool ok =
      defined(settings_.highscore_lists, id) && is_valid_name(name) && !accounts_.find(name);
  const bool changed = ok && highscores_.add(id, c.state.login->id, name, score);
  wire::Bytes out;
  wire::Writer(out).u8(ok ? 1 : 0);
  send(c, msg::kHighscoreGuestReply, out);
  if (changed) highscores_changed(id);
  return true;
}

void Hub::send_friend_presence(PlayerId id, bool online) {
  if (is_guest(id)) return;
  const auto account = accounts_.find(id);
  if (!account) return;
  wire::Bytes out;
  wire::Writer w(out);
  w.u32(static_cast<std::uint32_t>(id.value));
  w.string(account->name);
  for (PlayerId fan : records_.friend_of(id)) {
    send_to_player(fan, online ? msg::kFriendOnline : msg::kFriendOffline, out);
  }
}

bool Hub::on_friend_request(Client& c, wire::Reader& r, const Incoming&) {
  const std::string name = r.string();
  if (!r.ok() || !within_write_rate(c)) return false;
  const Login& login = *c.state.login;
  const auto account = is_valid_name(name) ? accounts_.find(name) : std::nullopt;
  const bool ok = account && !login.guest && account->id != login.id &&
                  records_.friends(login.id).size() < limits::kMaxFriends;
  wire::Bytes out;
  wire::Writer(out).u8(ok ? 1 : 0);
  send(c, msg::kFriendRequestReply, out);
  if (!ok) return true;
  records_.add_friend(login.id, account->id);
  out.clear();
  wire::Writer w(out);
  w.u32(static_cast<std::uint32_t>(account->id.value));
  w.string(account->name);
  send(c, msg::kFriend, out);
  if (client_of(account->id)) send(c, msg::kFriendOnline, out);
  return true;
}

bool Hub::on_block_open(Client& c, wire::Reader& r, const Incoming& in) {
  const std::int32_t id = r.s32();
  if (!r.ok()) return false;
  const std::uint64_t holder = c.connection->number();
  wire::Bytes out;
  if (in.id == msg::kBdbLock) {
    const bool locked = blocks_.lock(id, holder);
    wire::Writer w(out);
    w.s32(id);
    w.u8(locked ? 1 : 0);
    send(c, msg::kBdbLock, out);
    out.clear();
  }
  const auto bytes = blocks_.read(id);
  wire::Writer w(out);
  w.s32(id);
  w.s32(static_cast<std::int32_t>(bytes.size()));
  out.append(bytes.begin(), bytes.end());
  send(c, msg::kBdbOpen, out);
  return true;
}

bool Hub::on_block_close(Client& c, wire::Reader& r, const Incoming&) {
  const std::int32_t id = r.s32();
  const std::int32_t first = r.s32();
  const std::uint64_t holder = c.connection->number();
  if (!r.ok()) return false;
  if (first == -1) {
    blocks_.unlock(id, holder);
    return true;
  }
  const std::int32_t count = r.s32();
  if (!r.ok() || first < 0 || count < 0 || static_cast<std::size_t>(count) > r.remaining()) {
    return false;
  }
  std::vector<std::uint8_t> data(static_cast<std::size_t>(count));
  for (auto& b : data)
    b = r.u8();
  if (blocks_.may_write(id, holder)) {
    if (!within_write_rate(
            c, blocks_.bytes_written(id, static_cast<std::size_t>(first), data.size()))) {
      return false;
    }
    const Login& login = *c.state.login;
    const BlockWrite result = blocks_.patch(id, static_cast<std::size_t>(first), data, login.id);
    if (result != BlockWrite::stored) {
      fmt::print("{} may not write data block {}: {}\n", login.name, id, block_write_text(result));
      return false;
    }
  }
  blocks_.unlock(id, holder);
  return true;
}

}  // namespace cf::server
