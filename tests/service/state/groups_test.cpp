// Sessions, teams and versus rounds.
#include <gtest/gtest.h>

#include <limits>

#include "state_fixture.h"

namespace cf::service::test {
namespace {

struct Groups : StateFixture {
  void SetUp() override { start_logged_in(); }
  // Queues a score as the service sends it. It takes effect at the next step().
  void team_score(std::uint8_t team, float score) {
    receive(frame(7, [&](wire::Writer& w) {
      w.u8(team);
      w.f32(score);
    }));
  }
};

TEST_F(Groups, JoiningClampsTheTeamAndPublishesIt) {
  auto& t = client->teams;
  t.orv_team_join(5);
  // The team is held between 0 and the greatest team number, 2 here, so 5 becomes 2 and -3 becomes
  // 0.
  EXPECT_EQ(t.orv_team_get_current(), 2);
  EXPECT_EQ(*client->self.held("team"), Value(2.0));
  t.orv_team_join(-3);
  EXPECT_EQ(t.orv_team_get_current(), 0);
  t.orv_team_set_max(0);
  // The number of teams doesn't go below 1.
  EXPECT_EQ(t.max_teams(), 1);
}

TEST_F(Groups, AutoJoinWeighsScoresAgainstMembers) {
  auto& t = client->teams;
  t.orv_team_auto_join();
  EXPECT_EQ(t.orv_team_get_current(), 1) << "equal weights: the lower number";
  player_arrives(5, 9, "Ada");
  player_arrives(6, 10, "Bo");
  player_variable(5, "team", 1);
  player_variable(6, "team", 1);
  team_score(2, 50);
  // The arrivals, team variables and score are just queued until this step, and joining earlier
  // would weigh the old state.
  step();
  t.orv_team_auto_join();
  EXPECT_EQ(t.orv_team_get_current(), 2) << "an empty team with 50 before a team of two";
  EXPECT_EQ(t.orv_team_player_count(1), 2);
  // Positions count from 0, so 1 is the second member, Bo.
  EXPECT_EQ(t.orv_team_player_get(1, 1), PlayerId(10));
  EXPECT_EQ(t.orv_team_player_get(1, 3), PlayerId(2)) << "too few: how many there are";
  EXPECT_FALSE(t.orv_team_player_is_friend(PlayerId(9)));
}

TEST_F(Groups, ScoresChangeOnlyWhenTheServiceSaysSoAndTeamsPastNineHaveNone) {
  auto& t = client->teams;
  t.orv_team_score_set(1, 10);
  step();
  EXPECT_EQ(sent_with(7).size(), 1u);
  // Setting a score sends a request and leaves the local value alone until frame 7 comes back.
  EXPECT_EQ(t.orv_team_score_get(1), 0);
  team_score(1, 10);
  team_score(12, 99);
  step();
  EXPECT_EQ(t.orv_team_score_get(1), 10);
  EXPECT_EQ(t.orv_team_score_get(12), 0);
  t.orv_team_score_set(12, 1);
  t.orv_team_score_add("1", 2);
  step();
  EXPECT_TRUE(sent_with(7).empty());
  EXPECT_EQ(dialog_texts().back(),
            "server_team_score_add: Got one or more string arguments, but expected two reals.");
}

TEST_F(Groups, SessionsAreListedWholeAndFoundByIdOrPosition) {
  receive(frame(94, [](wire::Writer& w) {
    w.u8(3);
    // The type sent is the id plus 1, so it tells which entry was found. The repeated 7 must not
    // be merged, and id 0 sits at position 1.
    for (const std::uint32_t id : {7u, 0u, 7u}) {
      w.u32(id);
      w.u8(static_cast<std::uint8_t>(id + 1));
      w.u8(4);
      w.string(id == 7 ? "seven" : "zero");
    }
  }));
  step();
  const auto& s = client->sessions;
  EXPECT_EQ(s.orv_session_count(), 3);
  EXPECT_EQ(s.orv_session_id(2), 7);
  EXPECT_EQ(s.orv_session_id(3), -1);
  // An id match goes before a position: position 0 holds session 7, whose type is 8.
  EXPECT_EQ(s.orv_session_type(0), 1) << "the session whose id is 0";
  EXPECT_EQ(s.orv_session_tag(7), "seven");
  EXPECT_EQ(s.orv_session_player_count(2), 4) << "no id 2: the third listed";
  // Position 2 is used because no session has that id. 9 is neither an id nor a position, hence
  // the -1 below.
  EXPECT_EQ(s.orv_session_type(9), -1);
  receive(frame(92, [](wire::Writer& w) { w.u16(7); }));
  step();
  EXPECT_EQ(s.orv_session_current_id(), 7);
}

TEST_F(Groups, AJoinSendsTheSessionIdAsAWholeNumberInRange) {
  // Fractions are cut off, values outside 0 to 65535 go to the nearer end, and NaN becomes 0.
  // Converting 1e30 or NaN straight to an integer would be undefined behaviour in C++.
  const struct {
    double given;
    std::uint16_t sent;
  } cases[] = {{7.9, 7},
               {-3, 0},
               {70000, 65535},
               {1e30, 65535},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    client->sessions.orv_session_join(c.given);
    step();
    // sent_with() takes out what was sent so far, so each round sees its own join alone.
    const auto joins = sent_with(93);
    ASSERT_EQ(joins.size(), 1u);
    wire::Reader r(joins[0].payload);
    EXPECT_EQ(r.u16(), c.sent);
    EXPECT_TRUE(r.ok() && r.remaining() == 0);
  }
}

TEST_F(Groups, TheEndOfAVersusRoundDropsPlayersAndRecordsBeforeItsCallback) {
  client->callbacks.orv_script_set_vs_end(41);
  player_arrives(5, 9, "Ada");
  Instance* piece = engine->create(kPiece, 10, 10);
  client->instances.orv_instance_sync(piece->handle(), kSyncExtended);
  receive(frame(19));
  receive(frame(90, [](wire::Writer& w) { w.s32(-1); }));
  step();
  EXPECT_TRUE(client->versus.orv_vs_ready());
  EXPECT_EQ(client->versus.orv_vs_time(), -1);
  // Starts at a value no count can have, so the 0 expected below also proves that the callback
  // ran.
  int count_in_callback = -1;
  catalog.scripts.add(ScriptId(46), "vs_end", [&](const std::vector<Value>&) {
    count_in_callback = client->others.orv_other_count();
    return Value();
  });
  client->callbacks.orv_script_set_vs_end(46);
  receive(frame(91));
  step();
  EXPECT_EQ(count_in_callback, 0);
  EXPECT_FALSE(client->versus.orv_vs_ready());
  EXPECT_EQ(client->instances.instance_count(), 0u);
  // The end of the round drops the synchronisation record and leaves the local instance in the
  // engine.
  EXPECT_TRUE(piece->alive());
  EXPECT_EQ(client->versus.orv_vs_time(), -1);
}

}  // namespace
}  // namespace cf::service::test
