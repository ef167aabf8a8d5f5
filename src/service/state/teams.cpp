/*
 * Keeps the client's own team and the team scores, and follows a versus round. Joining publishes
 * the team number as a player variable, and the counts and lookups read the same variable of the
 * other players. Scores and round state change locally when service messages arrive, not when the
 * client sends.
 */
#include "service/state/teams.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "service/core/whole_number.h"
#include "service/wire/message_ids.h"

namespace cf::service {

namespace msg = wire::msg;

int Teams::orv_team_get_current() const {
  errors_.verify();
  return team_;
}

void Teams::orv_team_join(double team) {
  errors_.verify();
  // Clamping comes before the cast, so the int cannot overflow; fractions are cut, and NaN or
  // infinity gives team 0.
  team_ = std::isfinite(team) ? static_cast<int>(std::clamp(team, 0.0, double(max_team_))) : 0;
  own_.set_real("team", team_);
}

void Teams::orv_team_auto_join() {
  errors_.verify();
  int best = 1;
  double best_weight = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= max_team_; ++i) {
    const int c = orv_team_player_count(i);
    // c leaves out the own player, so c + 1 is the team's size after joining. Two others and score
    // 30 weigh 10 + 200 = 210, one other and score 50 weigh 25 + 100 = 125, so the second team
    // wins. On a tie the lower number stays.
    const double weight = orv_team_score_get(i) / (c + 1) + c * 100.0;
    if (weight < best_weight) {
      best_weight = weight;
      best = i;
    }
  }
  orv_team_join(best);
}

void Teams::orv_team_set_max(double n) {
  errors_.verify();
  // The bound 1e9 keeps the value inside an int, and at least one team remains for the automatic
  // join.
  max_team_ = std::isfinite(n) ? static_cast<int>(std::clamp(n, 1.0, 1e9)) : 1;
}

bool Teams::orv_team_player_is_friend(PlayerId id) const {
  return orv_team_get_current() == others_.orv_other_get_real(id, "team");
}

int Teams::orv_team_player_count(double team) const {
  int n = 0;
  for (const PlayerId id : others_.order()) {
    if (others_.orv_other_get_real(id, "team") == team) ++n;
  }
  return n;
}

// n counts from 0 in the order of others_. The result may be a count in the form of a PlayerId, so
// callers must allow for both meanings.
PlayerId Teams::orv_team_player_get(double team, int n) const {
  int seen = 0;
  for (const PlayerId id : others_.order()) {
    if (others_.orv_other_get_real(id, "team") != team) continue;
    if (seen == n) return id;
    ++seen;
  }
  return PlayerId(seen);
}

double Teams::orv_team_score_get(int team) const {
  return team >= 0 && team < kScoredTeams ? scores_[static_cast<std::size_t>(team)] : 0.0;
}

// Only sends: scores_ keeps its value until a score message comes in. The score travels as a
// float, so large or fine values are rounded.
void Teams::orv_team_score_set(int team, double score) {
  if (team < 0 || team >= kScoredTeams) return;
  connection_.send(msg::kTeamScore, [&](Outgoing& out) {
    out.payload.u8(static_cast<std::uint8_t>(team));
    out.payload.f32(static_cast<float>(score));
  });
}

void Teams::orv_team_score_add(const Value& team, const Value& amount) {
  errors_.verify();
  if (!team.is_number() || !amount.is_number()) {
    errors_.error(
        "server_team_score_add: Got one or more string arguments, but expected two reals.");
    return;
  }
  const int t = clamped_whole(team.number(), -1);
  orv_team_score_set(t, orv_team_score_get(t) + amount.number());
}

void Teams::register_handlers(MessageTable& m) {
  m.on(msg::kTeamScore, [this](std::uint8_t, wire::Reader& r) {
    const std::uint8_t team = r.u8();
    const float score = r.f32();
    // A truncated message changes nothing. team is unsigned, so the upper bound is enough.
    if (r.ok() && team < kScoredTeams) scores_[team] = score;
  });
}

// on_end must hold a function, since calling an empty std::function throws. The handlers capture
// this, so the object has to outlive the table's use of them.
void Versus::register_handlers(MessageTable& m, std::function<void()> on_end) {
  m.on(msg::kVsBegin, [this](std::uint8_t, wire::Reader&) {
    ready_ = true;
    actions_.orv_action_push(action::kVsBegin, 0);
  });
  m.on(msg::kVsTime, [this](std::uint8_t, wire::Reader& r) {
    const std::int32_t t = r.s32();
    if (!r.ok()) return;
    time_ = t;
    if (errors_.shown()) errors_.debug("Time left: " + std::to_string(t));
  });
  m.on(msg::kVsEnd, [this, end = std::move(on_end)](std::uint8_t, wire::Reader&) {
    // The action is queued and the round marked as over before end() runs its clean-up.
    actions_.orv_action_push(action::kVsEnd, 0);
    ready_ = false;
    end();
  });
}

}  // namespace cf::service
