// Highscores, achievements, statistics, friends and administration.
#include <gtest/gtest.h>

#include "state_fixture.h"

namespace cf::service::test {
namespace {

struct Records : StateFixture {
  void SetUp() override { start_logged_in(); }
  // Definitions of achievements (frame 40) and statistics (frame 54) share this layout: number,
  // description, short name. The description comes before the name by which scripts ask.
  void define(std::uint8_t id, std::uint32_t n, const std::string& short_name) {
    receive(frame(id, [&](wire::Writer& w) {
      w.u32(n);
      w.string("about " + short_name);
      w.string(short_name);
    }));
  }
};

TEST_F(Records, HighscoreListsKeepTheServicesOrder) {
  auto& h = client->highscores;
  // No list 3 has arrived yet, so the add ends in a dialog; the same call further down sends a
  // frame.
  h.orv_highscore_add(3, 10);
  EXPECT_EQ(dialog_texts(), (std::vector<std::string>{"Highscore list does not exist."}));
  receive(frame(42, [](wire::Writer& w) {
    w.u32(3);
    w.string("Best");
  }));
  // A second definition of list 3 is ignored, and the title stays "Best".
  receive(frame(42, [](wire::Writer& w) {
    w.u32(3);
    w.string("Other title");
  }));
  // "zed" arrives first and must stay at position 0; sorting by name would put "cube" there.
  for (const char* name : {"zed", "cube"}) {
    receive(frame(43, [&](wire::Writer& w) {
      w.u32(3);
      w.string(name);
      w.f64(name[0] == 'z' ? 90 : 40);
    }));
  }
  step();
  EXPECT_EQ(h.orv_highscore_list_title(3), "Best");
  EXPECT_EQ(h.orv_highscore_name(3, 1), "cube");
  EXPECT_EQ(h.orv_highscore_score(3, 0), Value(90.0));
  // A missing list gives an empty text as score, not a number.
  EXPECT_EQ(h.orv_highscore_score(8, 0), Value(""));
  EXPECT_EQ(h.orv_highscore_find_pos(3, "nobody"), -1);
  // Scripts must tell these apart: -1 means the name is not in the list, but a list that does not
  // exist answers 0.
  EXPECT_EQ(h.orv_highscore_find_pos(8, "nobody"), 0);
  // The own score is found by name without regard to case, so "CUBE" matches the entry "cube" with
  // 40.
  client->identity.name = "CUBE";
  EXPECT_EQ(h.orv_highscore_self_score(3), 40);
  h.orv_highscore_add(3, 10);
  h.orv_highscore_add_guest(3, "g", 1, "script");
  step();
  EXPECT_EQ(sent_with(43).size(), 1u);
  EXPECT_EQ(sent_with(45).size(), 0u);
  client->login.orv_logout();
  EXPECT_EQ(h.orv_highscore_count(3), 2) << "lists survive a logout";
}

TEST_F(Records, HighscoreMessagesAreLoggedOnceDebuggingIsTurnedOn) {
  client->errors.orv_debug_enable();
  // The whole log is compared below, so lines from before must go.
  engine->log().clear();
  receive(frame(42, [](wire::Writer& w) {
    w.u32(3);
    w.string("Best");
  }));
  receive(frame(43, [](wire::Writer& w) {
    w.u32(3);
    w.string("zed");
    w.f64(12.5);
  }));
  receive(frame(44, [](wire::Writer& w) { w.u32(3); }));
  step();
  // Each message logs its line and then "Success.", and a score is written with two decimals: 12.5
  // becomes "12.50".
  EXPECT_EQ(engine->log().lines(),
            (std::vector<std::string>{"Creating highscorelist 3", "Success.",
                                      "Highscorelist 3: zed => 12.50", "Success.",
                                      "Clearing highscorelist 3", "Success."}));
}

TEST_F(Records, StatisticsNeedTheirDefinitionAndAchievementsAreReachedAtOnce) {
  auto& st = client->statistics;
  // Without a definition the set is dropped: no frame leaves, and the get after the definition
  // starts from 0 again, as the 1 below shows.
  st.orv_statistic_set("kills", st.orv_statistic_get("kills") + 1);
  step();
  EXPECT_TRUE(sent_with(55).empty());
  define(54, 11, "kills");
  step();
  st.orv_statistic_set("kills", st.orv_statistic_get("kills") + 1);
  // A text is refused for a statistic; it sends nothing and leaves the 1 in place.
  st.orv_statistic_set("kills", "many");
  step();
  EXPECT_EQ(sent_with(55).size(), 1u);
  EXPECT_EQ(st.orv_statistic_get("kills"), 1);
  // A value from the service replaces the local one: 1 becomes 7, not 8.
  receive(frame(55, [](wire::Writer& w) {
    w.u32(11);
    w.f64(7);
  }));
  step();
  EXPECT_EQ(st.orv_statistic_get("kills"), 7);

  auto& a = client->achievements;
  define(40, 5, "win");
  // The same short name under another number adds no second achievement.
  define(40, 6, "win");
  step();
  EXPECT_EQ(a.orv_achievement_count(), 1);
  // Achievements are counted from 1, unlike the friends and highscore entries, which start at 0.
  EXPECT_EQ(a.orv_achievement_find(1), "win");
  a.orv_achievement_reach("win");
  a.orv_achievement_reach("nothing");
  // True before step(): the mark is set locally at once, and the frame follows. The unknown
  // "nothing" sends none.
  EXPECT_TRUE(a.orv_achievement_isreached("win"));
  step();
  EXPECT_EQ(sent_with(41).size(), 1u);
  client->login.orv_logout();
  // Statistics and achievements go with the logout, while highscore lists stay.
  EXPECT_EQ(st.orv_statistic_count(), 0);
  EXPECT_EQ(a.orv_achievement_description("win"), "");
}

TEST_F(Records, FriendsComeAndGoAndRequestsReportTheirResult) {
  client->notices.hold_back(0);
  auto& f = client->friends;
  // Sent in pairs to show that a repeat keeps the friend single, although the notice appears
  // twice.
  for (const std::uint8_t id : {46, 46, 47, 47}) {
    receive(frame(id, [](wire::Writer& w) {
      w.u32(21);
      w.string("Pal");
    }));
  }
  // Frame 48 for somebody who is not a friend adds no friend and shows no notice.
  receive(frame(48, [](wire::Writer& w) {
    w.u32(99);
    w.string("Stranger");
  }));
  step();
  EXPECT_EQ(f.orv_friend_count(), 1);
  EXPECT_EQ(f.orv_friend_get(0), 21);
  EXPECT_TRUE(f.orv_friend_isonline(21));
  EXPECT_EQ(windows.messages, (std::vector<std::string>{"Pal is online", "Pal is online"}));

  // A number where the name belongs brings a dialog and no pending callback, so the reply below
  // runs the callback once.
  f.orv_friend_send_request(3, 42);
  EXPECT_EQ(dialog_texts().size(), 1u);
  f.orv_friend_send_request("Pal", 42);
  receive(frame(58, [](wire::Writer& w) { w.u8(1); }));
  step();
  EXPECT_EQ(calls_of(42), (std::vector<std::vector<Value>>{{Value(1.0)}}));
}

TEST_F(Records, ABanNamesThePlayerBySlotDefinedAhead) {
  client->admin.orv_admin_ban(PlayerId(1LL << 33), "cheat", 3);
  step();
  const auto frames = sent();
  ASSERT_EQ(frames.size(), 2u);
  // The id is too wide for the ban's one-byte field, so frame 140 binds it to a slot first. Sent
  // the other way round, the ban would name a slot that the receiver does not know yet.
  EXPECT_EQ(frames[0].id, 140);
  EXPECT_EQ(frames[1].id, 33);
  EXPECT_EQ(frames[1].payload[0], frames[0].payload[0]);
}

}  // namespace
}  // namespace cf::service::test
