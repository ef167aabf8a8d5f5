#pragma once
// What the matchmaker asks the network side to tell the players, in the order to tell it.
#include <cstdint>
#include <variant>

#include "server/player_id.h"

namespace cf::server {

using SessionId = std::uint16_t;
inline constexpr SessionId kMainSession = 0;

// The viewer is shown the subject, with its present variables and position.
struct ShowPlayer {
  PlayerId viewer;
  PlayerId subject;
  bool logged_in_now = false;  // a login notice rather than a quiet arrival
};
struct HidePlayer {
  PlayerId viewer;
  PlayerId subject;
  bool logged_out = false;
};
struct TellMaster {
  PlayerId viewer;
  PlayerId master;
};
struct TellVsTime {
  PlayerId viewer;
  int seconds = -1;
};
struct TellVsBegin {
  PlayerId viewer;
};
struct TellSyncRange {
  PlayerId viewer;
  std::uint16_t start = 0;
  std::uint16_t max = 0;
};
struct TellSession {
  PlayerId viewer;
  SessionId session = kMainSession;
};
// The subject's "xstorm" as every viewer must see it: what the subject's game really holds.
struct SetXstorm {
  PlayerId subject;
  double value = 0;
};

using MatchEffect = std::variant<ShowPlayer, HidePlayer, TellMaster, TellVsTime, TellVsBegin,
                                 TellSyncRange, TellSession, SetXstorm>;

}  // namespace cf::server
