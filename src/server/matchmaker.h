#pragma once
// Who sees whom, who is master, and when waiting players move into a match of their own.
// Plain state: every change returns through `take_effects`, so it can be driven by tests.
//
// The main session holds the menus and the lobby. Lobby players see each other; players in the
// menus see the lobby's players but are seen by nobody, so that the lobby they enter already
// knows its master's "xstorm". While the lobby is empty every menu player is told he is master,
// since his lobby decides at its creation, before the server knows he is there.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "server/match_effects.h"

namespace cf::server {

struct MatchRules {
  double lobby_room = 0;
  int min_players = 2;
  int max_players = 64;
  int countdown_seconds = 10;
};

struct SessionInfo {
  SessionId id = kMainSession;
  std::uint8_t type = 0;
  std::string tag;
  std::size_t players = 0;
};

class Matchmaker final {
 public:
  explicit Matchmaker(MatchRules rules);

  void login(PlayerId id);
  void logout(PlayerId id);
  void set_room(PlayerId id, double room);
  // The player published "xstorm" himself.
  void set_xstorm(PlayerId id, double value);
  // One second of the versus countdown.
  void tick();
  // A session of the player's own; nullopt when there are too many.
  std::optional<SessionId> create_session(PlayerId id, std::uint8_t type, std::string tag);
  // Matches take nobody late; false when the session cannot be joined.
  bool join_session(PlayerId id, SessionId session);

  std::vector<MatchEffect> take_effects();

  bool contains(PlayerId id) const { return members_.count(id) != 0; }
  bool sees(PlayerId viewer, PlayerId subject) const;
  // Those who see the player, for relaying what he sends.
  const std::unordered_set<PlayerId>& viewers(PlayerId id) const;
  SessionId session_of(PlayerId id) const;
  bool in_match(PlayerId id) const;
  std::vector<PlayerId> session_members(SessionId session) const;
  std::vector<SessionInfo> sessions() const;
  // The player the session's master would hand an instance to.
  std::optional<PlayerId> master_of(PlayerId id) const;

 private:
  struct Member {
    SessionId session = kMainSession;
    double room = -1;
    bool in_lobby = false;
    std::uint64_t lobby_order = 0;
    std::optional<double> published_xstorm;
    bool xstorm_since_room = false;
    double xstorm = 0;
    std::optional<PlayerId> told_master;
    std::optional<int> told_vs_time;
  };
  struct Session {
    std::uint8_t type = 0;
    std::string tag;
    bool match = false;
    std::vector<PlayerId> members;  // in order of joining; the first is master
  };

  bool wants_to_see(PlayerId viewer, PlayerId subject) const;
  void refresh_pairs(PlayerId id, bool logging_in, bool logging_out);
  void refresh_masters();
  void refresh_countdown();
  void enter_lobby(PlayerId id, Member& m);
  void leave_lobby(PlayerId id, Member& m);
  void move_to(PlayerId id, SessionId session);
  void form_match();
  std::vector<PlayerId> waiting_group() const;
  PlayerId desired_master(PlayerId id) const;
  SessionId new_session_id();

  MatchRules rules_;
  std::unordered_map<PlayerId, Member> members_;
  std::unordered_map<SessionId, Session> sessions_;
  std::unordered_map<PlayerId, std::unordered_set<PlayerId>> shown_;    // viewer -> subjects
  std::unordered_map<PlayerId, std::unordered_set<PlayerId>> viewers_;  // subject -> viewers
  std::optional<PlayerId> lobby_master_;
  std::optional<int> countdown_;
  std::uint64_t next_lobby_order_ = 1;
  std::uint32_t next_range_ = 0;
  SessionId last_session_ = kMainSession;
  std::vector<MatchEffect> effects_;
};

}  // namespace cf::server
