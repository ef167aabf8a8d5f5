/*
 * Keeps track of which session and lobby a player is in, and turns changes into an ordered list of
 * messages for the players. Moving a player first edits the members and sessions, then runs
 * refresh_pairs, refresh_masters and refresh_countdown in that order. These compare what should
 * hold with what a player was last told and queue an effect only for a difference. The queue grows
 * until take_effects hands it over.
 */
#include "server/matchmaker.h"

#include <algorithm>
#include <utility>

#include "server/limits.h"

namespace cf::server {

namespace {
// viewers() returns a reference, so an id without an entry needs an empty set that outlives the
// call.
const std::unordered_set<PlayerId> kNobody;

// Wraps after 64 ranges: index 65 gives 1000 again, and the highest start, 63000, plus 999 still
// fits 16 bits.
std::uint16_t range_start(std::uint32_t index) {
  return static_cast<std::uint16_t>((index % limits::kMaxMatchPlayers) * limits::kSyncIdsPerPlayer);
}
}  // namespace

Matchmaker::Matchmaker(MatchRules rules) : rules_(rules) {
  // With a minimum of zero an empty lobby would count as a full group, and refresh_countdown could
  // form empty matches without end. A maximum of at least one makes a match take someone out of
  // the lobby.
  rules_.min_players = std::max(1, rules_.min_players);
  rules_.max_players =
      std::clamp(rules_.max_players, 1, static_cast<int>(limits::kMaxMatchPlayers));
  rules_.countdown_seconds = std::max(0, rules_.countdown_seconds);
  // The main session must exist before the first login, and it stays when empty, unlike the
  // others.
  sessions_[kMainSession] = Session{0, "main", false, {}};
}

void Matchmaker::login(PlayerId id) {
  if (members_.count(id)) return;
  members_[id] = Member{};
  sessions_[kMainSession].members.push_back(id);
  // Logins share the 64 ranges in turn, so the 65th login gets the first one's range again.
  // form_match hands out new ranges that are distinct within the match.
  const std::uint16_t start = range_start(next_range_++);
  effects_.push_back(TellSyncRange{id, start, static_cast<std::uint16_t>(start + 999)});
  refresh_pairs(id, true, false);
  refresh_masters();
  refresh_countdown();
}

void Matchmaker::logout(PlayerId id) {
  auto it = members_.find(id);
  if (it == members_.end()) return;
  // Done while he is still a member, so that the lobby's mastership passes on before his record
  // goes.
  if (it->second.in_lobby) leave_lobby(id, it->second);
  auto& session = sessions_[it->second.session];
  std::erase(session.members, id);
  if (it->second.session != kMainSession && session.members.empty()) {
    sessions_.erase(it->second.session);
  }
  members_.erase(it);
  // With his record gone wants_to_see is false for him, so those who were shown him are told to
  // hide him.
  refresh_pairs(id, false, true);
  // He is told nothing more, so what he was shown is dropped here, viewers and all: else a later
  // login under the same id would get the variables of players he has not been shown.
  for (PlayerId subject : shown_[id])
    viewers_[subject].erase(id);
  shown_.erase(id);
  viewers_.erase(id);
  refresh_masters();
  refresh_countdown();
}

void Matchmaker::set_room(PlayerId id, double room) {
  auto it = members_.find(id);
  if (it == members_.end() || it->second.room == room) return;
  Member& m = it->second;
  m.room = room;
  bool entered = false;
  if (m.session == kMainSession) {
    if (!m.in_lobby && room == rules_.lobby_room) {
      enter_lobby(id, m);
      entered = true;
    } else if (m.in_lobby && room != rules_.lobby_room) {
      leave_lobby(id, m);
    }
  }
  // Cleared only after enter_lobby has read it: a value published in the room just left decides
  // what his lobby chose.
  m.xstorm_since_room = false;
  refresh_pairs(id, false, false);
  // After the presences: the lobby's viewers are shown the player before they get his variable.
  if (entered) effects_.push_back(SetXstorm{id, m.xstorm});
  refresh_masters();
  refresh_countdown();
}

void Matchmaker::set_xstorm(PlayerId id, double value) {
  auto it = members_.find(id);
  if (it == members_.end()) return;
  Member& m = it->second;
  // Remembered even in the lobby, for a later entry. The value he holds there stays, so the
  // waiting group cannot change and no countdown refresh is needed.
  m.published_xstorm = value;
  m.xstorm_since_room = true;
  // In the lobby the game reads "xstorm" once, at its creation: what it chose then stays.
  if (m.in_lobby) return;
  m.xstorm = value;
  effects_.push_back(SetXstorm{id, value});
}

// Must run before refresh_masters, because it relies on the master this player was last told, not
// on the one he is about to get.
void Matchmaker::enter_lobby(PlayerId id, Member& m) {
  m.in_lobby = true;
  m.lobby_order = next_lobby_order_++;
  // What the player's lobby chose: its own pick if it thought itself master, else the master's
  // "xstorm" as this player was shown it (0 when it had not arrived).
  const bool thought_master = m.xstorm_since_room || (m.told_master && *m.told_master == id);
  if (thought_master) {
    m.xstorm = m.published_xstorm.value_or(0);
  } else if (m.told_master && sees(id, *m.told_master)) {
    m.xstorm = members_.at(*m.told_master).xstorm;
  } else {
    m.xstorm = 0;
  }
  if (!lobby_master_) lobby_master_ = id;
}

// Picks the new master but tells nobody; the callers refresh pairs, masters and countdown
// afterwards.
void Matchmaker::leave_lobby(PlayerId id, Member& m) {
  m.in_lobby = false;
  if (lobby_master_ != id) return;
  // The next to have entered takes over; his "xstorm" is already what newcomers will read.
  lobby_master_.reset();
  // Lobby orders start at 1, so 0 can stand for "none found yet".
  std::uint64_t best = 0;
  for (const auto& [other, om] : members_) {
    if (other != id && om.in_lobby && (best == 0 || om.lobby_order < best)) {
      best = om.lobby_order;
      lobby_master_ = other;
    }
  }
}

bool Matchmaker::wants_to_see(PlayerId viewer, PlayerId subject) const {
  if (viewer == subject) return false;
  auto v = members_.find(viewer);
  auto s = members_.find(subject);
  if (v == members_.end() || s == members_.end()) return false;
  if (v->second.session != s->second.session) return false;
  // Outside the main session members see each other both ways. Inside it only the subject's place
  // counts, so a menu player sees the lobby without being seen.
  return v->second.session != kMainSession || s->second.in_lobby;
}

// Only pairs that include this player are compared, which is enough when only his own state has
// changed. shown_ and viewers_ mirror each other and must change together.
void Matchmaker::refresh_pairs(PlayerId id, bool logging_in, bool logging_out) {
  auto update = [&](PlayerId viewer, PlayerId subject) {
    const bool want = wants_to_see(viewer, subject);
    auto& shown = shown_[viewer];
    const bool has = shown.count(subject) != 0;
    if (want && !has) {
      shown.insert(subject);
      viewers_[subject].insert(viewer);
      effects_.push_back(ShowPlayer{viewer, subject, logging_in && subject == id});
    } else if (!want && has) {
      shown.erase(subject);
      viewers_[subject].erase(viewer);
      effects_.push_back(HidePlayer{viewer, subject, logging_out && subject == id});
    }
  };
  for (const auto& [other, m] : members_) {
    if (other == id) continue;
    update(other, id);
    // A player who logs out is told nothing more.
    if (!logging_out) update(id, other);
  }
}

PlayerId Matchmaker::desired_master(PlayerId id) const {
  const Member& m = members_.at(id);
  // The front is the earliest to have joined. It exists because a session other than the main one
  // is erased when its last member leaves.
  if (m.session != kMainSession) return sessions_.at(m.session).members.front();
  return lobby_master_.value_or(id);
}

// Runs after refresh_pairs, so a master who has just become visible is shown before he is named.
void Matchmaker::refresh_masters() {
  for (auto& [id, m] : members_) {
    const PlayerId master = desired_master(id);
    if (m.told_master != master) {
      m.told_master = master;
      effects_.push_back(TellMaster{id, master});
    }
  }
}

std::vector<PlayerId> Matchmaker::waiting_group() const {
  std::vector<PlayerId> group;
  if (!lobby_master_) return group;
  const double xstorm = members_.at(*lobby_master_).xstorm;
  for (const auto& [id, m] : members_) {
    // Only those who hold the master's value wait with him; others in the lobby are left out of
    // the countdown and the match.
    if (m.in_lobby && m.xstorm == xstorm) group.push_back(id);
  }
  // The map has no order of its own. Sorting by entry lets form_match keep the longest waiting
  // when it cuts the group, and puts the lobby's master first, so he is the match's master too.
  std::sort(group.begin(), group.end(), [this](PlayerId a, PlayerId b) {
    return members_.at(a).lobby_order < members_.at(b).lobby_order;
  });
  return group;
}

void Matchmaker::refresh_countdown() {
  // Goes round again after a match, since those left may form a group under a new master. With 100
  // alike waiting, a maximum of 64 and a countdown of 10, 64 leave and the other 36 start a new
  // 10.
  for (;;) {
    const auto group = waiting_group();
    if (static_cast<int>(group.size()) < rules_.min_players) {
      countdown_.reset();
    } else if (!countdown_) {
      countdown_ = rules_.countdown_seconds;
    }
    if (countdown_ && *countdown_ <= 0) {
      form_match();
      continue;
    }
    for (auto& [id, m] : members_) {
      if (m.session != kMainSession) continue;
      const bool waiting = std::find(group.begin(), group.end(), id) != group.end();
      // -1 tells a player that no countdown runs for him, as in the menus or with a differing
      // "xstorm".
      const int t = waiting && countdown_ ? *countdown_ : -1;
      if (m.told_vs_time != t) {
        m.told_vs_time = t;
        effects_.push_back(TellVsTime{id, t});
      }
    }
    return;
  }
}

void Matchmaker::tick() {
  // The tick that brings 1 down to 0 also forms the match, within the refresh below.
  if (countdown_ && *countdown_ > 0) --*countdown_;
  refresh_countdown();
}

SessionId Matchmaker::new_session_id() {
  // The counter wraps from 65535 to 0, so the main session's id and those still in use are
  // skipped.
  do {
    ++last_session_;
  } while (last_session_ == kMainSession || sessions_.count(last_session_));
  return last_session_;
}

// The target session must already exist and differ from the present one. Pairs, masters and
// countdown are left to the caller.
void Matchmaker::move_to(PlayerId id, SessionId session) {
  Member& m = members_.at(id);
  if (m.in_lobby) leave_lobby(id, m);
  std::erase(sessions_[m.session].members, id);
  if (m.session != kMainSession && sessions_[m.session].members.empty()) {
    sessions_.erase(m.session);
  }
  m.session = session;
  sessions_[session].members.push_back(id);
  effects_.push_back(TellSession{id, session});
}

void Matchmaker::form_match() {
  auto group = waiting_group();
  if (static_cast<int>(group.size()) > rules_.max_players) group.resize(rules_.max_players);
  countdown_.reset();
  const SessionId session = new_session_id();
  sessions_[session] = Session{1, "match", true, {}};
  std::uint32_t index = 0;
  for (PlayerId id : group) {
    move_to(id, session);
    const std::uint16_t start = range_start(index++);
    effects_.push_back(TellSyncRange{id, start, static_cast<std::uint16_t>(start + 999)});
  }
  // Pairs are refreshed only once the whole group has moved. Done after each move, players who
  // already see each other would be hidden and then shown again.
  for (PlayerId id : group)
    refresh_pairs(id, false, false);
  refresh_masters();
  // Comes last, so that a player has his session, sync range, companions and master before the
  // match begins.
  for (PlayerId id : group)
    effects_.push_back(TellVsBegin{id});
}

std::optional<SessionId> Matchmaker::create_session(PlayerId id, std::uint8_t type,
                                                    std::string tag) {
  // The main session counts towards the bound too.
  if (!members_.count(id) || sessions_.size() >= limits::kMaxSessions) return std::nullopt;
  const SessionId session = new_session_id();
  sessions_[session] = Session{type, std::move(tag), false, {}};
  move_to(id, session);
  refresh_pairs(id, false, false);
  refresh_masters();
  refresh_countdown();
  return session;
}

bool Matchmaker::join_session(PlayerId id, SessionId session) {
  auto s = sessions_.find(session);
  auto m = members_.find(id);
  if (s == sessions_.end() || m == members_.end() || s->second.match) return false;
  // Moving a lone member into his own session would erase it first and bring it back without its
  // type and tag.
  if (m->second.session == session) return true;
  move_to(id, session);
  // His room has not changed, so set_room would not put him in the lobby; it is done here.
  if (session == kMainSession && m->second.room == rules_.lobby_room) {
    m->second.xstorm_since_room = false;
    enter_lobby(id, m->second);
  }
  refresh_pairs(id, false, false);
  refresh_masters();
  refresh_countdown();
  return true;
}

std::vector<MatchEffect> Matchmaker::take_effects() {
  return std::exchange(effects_, {});
}

bool Matchmaker::sees(PlayerId viewer, PlayerId subject) const {
  auto it = shown_.find(viewer);
  return it != shown_.end() && it->second.count(subject) != 0;
}

const std::unordered_set<PlayerId>& Matchmaker::viewers(PlayerId id) const {
  auto it = viewers_.find(id);
  // The set behind the reference changes as players move, so copy it before making changes while
  // looping over it.
  return it == viewers_.end() ? kNobody : it->second;
}

SessionId Matchmaker::session_of(PlayerId id) const {
  auto it = members_.find(id);
  return it == members_.end() ? kMainSession : it->second.session;
}

bool Matchmaker::in_match(PlayerId id) const {
  auto it = members_.find(id);
  return it != members_.end() && sessions_.at(it->second.session).match;
}

std::vector<PlayerId> Matchmaker::session_members(SessionId session) const {
  auto it = sessions_.find(session);
  return it == sessions_.end() ? std::vector<PlayerId>{} : it->second.members;
}

std::vector<SessionInfo> Matchmaker::sessions() const {
  std::vector<SessionInfo> out;
  for (const auto& [id, s] : sessions_)
    out.push_back({id, s.type, s.tag, s.members.size()});
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

std::optional<PlayerId> Matchmaker::master_of(PlayerId id) const {
  auto it = members_.find(id);
  if (it == members_.end()) return std::nullopt;
  // What he was last told, which is what his game acts on.
  return it->second.told_master;
}

}  // namespace cf::server
