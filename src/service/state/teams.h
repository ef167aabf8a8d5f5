#pragma once
// Teams: a number each client picks for itself and publishes as its player variable "team";
// the service keeps a score for each of teams 0 to 9.
#include <array>
#include <functional>

#include "platform/base/value.h"
#include "service/core/connection.h"
#include "service/core/errors.h"
#include "service/core/message_table.h"
#include "service/state/other_players.h"
#include "service/state/own_player.h"
#include "service/wire/message_ids.h"

namespace cf::service {

inline constexpr int kScoredTeams = 10;

class Teams final {
 public:
  Teams(Connection& connection, Errors& errors, OwnPlayer& own, const OtherPlayers& others)
      : connection_(connection), errors_(errors), own_(own), others_(others) {}
  void register_handlers(MessageTable& messages);

  int orv_team_get_current() const;
  void orv_team_join(double team);
  void orv_team_auto_join();
  void orv_team_set_max(double n);
  int max_teams() const { return max_team_; }
  Value orv_team_find_player(PlayerId id) const { return others_.orv_other_get(id, "team"); }
  bool orv_team_player_is_friend(PlayerId id) const;
  int orv_team_player_count(double team) const;
  // The n-th other player of the team; with n or fewer of them, their number instead.
  PlayerId orv_team_player_get(double team, int n) const;
  // Teams of 10 and above have no score: 0, and a write of one sends nothing.
  double orv_team_score_get(int team) const;
  void orv_team_score_set(int team, double score);
  void orv_team_score_add(const Value& team, const Value& amount);
  void forget() { scores_.fill(0); }

 private:
  Connection& connection_;
  Errors& errors_;
  OwnPlayer& own_;
  const OtherPlayers& others_;
  int team_ = 0;
  int max_team_ = 2;
  std::array<double, kScoredTeams> scores_{};
};

// A versus round that the service starts and ends.
class Versus final {
 public:
  Versus(Connection& connection, Errors& errors, ActionQueue& actions)
      : connection_(connection), errors_(errors), actions_(actions) {}
  // `on_end` drops the other players and the synchronised instances.
  void register_handlers(MessageTable& messages, std::function<void()> on_end);
  bool orv_vs_ready() const { return ready_; }
  double orv_vs_time() const { return time_; }
  void orv_vs_end() { connection_.send(wire::msg::kVsEnd); }

 private:
  Connection& connection_;
  Errors& errors_;
  ActionQueue& actions_;
  bool ready_ = false;
  double time_ = 0;
};

}  // namespace cf::service
