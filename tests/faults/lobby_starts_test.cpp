// Lobbies made at the same moment may each have thought themselves master and picked a storm
// start of their own. Players who hold the same start are enough for a match by themselves and
// must not wait for newcomers, who only ever read the lobby master's start.
#include <gtest/gtest.h>

#include <set>

#include "server/matchmaker.h"

namespace cf::server {
namespace {

constexpr double kLobby = 7;

TEST(LobbyStarts, PlayersWhoSettledOnTheSameStartMeetThoughTheMasterPickedAnother) {
  Matchmaker mm(MatchRules{kLobby, 2, 64, 0});
  const std::array players{PlayerId{1}, PlayerId{2}, PlayerId{3}};
  for (PlayerId p : players)
    mm.login(p);
  // The lobby was empty when each was told, so each lobby picked its own start.
  const std::array starts{0.0, -5000.0, -5000.0};
  for (std::size_t i = 0; i < players.size(); ++i) {
    mm.set_xstorm(players[i], starts[i]);
    mm.set_room(players[i], kLobby);
  }
  for (int second = 0; second < 3; ++second)
    mm.tick();
  std::set<std::int64_t> began;
  for (const MatchEffect& e : mm.take_effects()) {
    if (const auto* b = std::get_if<TellVsBegin>(&e)) began.insert(b->viewer.value);
  }
  EXPECT_EQ(began, (std::set<std::int64_t>{2, 3}));
  EXPECT_EQ(mm.session_of(players[1]), mm.session_of(players[2]));
  EXPECT_TRUE(mm.in_match(players[1]));
  // The master still waits in the lobby for players who read his start.
  EXPECT_FALSE(mm.in_match(players[0]));
}

}  // namespace
}  // namespace cf::server
