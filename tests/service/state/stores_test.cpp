// Global variables and the two key-value stores.
#include <gtest/gtest.h>

#include "state_fixture.h"

namespace cf::service::test {
namespace {

// Feeds service frames into a logged-in client and inspects the frames it writes in return, with
// no socket involved. A test changes a value through the client's calls or through receive(), runs
// step(), then reads what was sent. Reading empties the link, so each check covers only the frames
// since the previous one. Each test ends with a logout to show which values outlive the login.
struct Stores : StateFixture {
  void SetUp() override { start_logged_in(); }
  // The leading 1 marks a number. The key holds section and key joined by '>', as in "1>2".
  void game_write(const std::string& key, double v) {
    receive(frame(14, [&](wire::Writer& w) {
      w.u8(1);
      w.string(key);
      w.f64(v);
    }));
  }
};

TEST_F(Stores, GlobalsAreSentWhenTheirShownTextChanges) {
  auto& g = client->globals;
  EXPECT_EQ(g.orv_global_get("never"), Value(0.0));
  EXPECT_EQ(g.orv_global_get_string("never"), "");
  EXPECT_TRUE(g.orv_global_isreal("never"));
  g.orv_global_set("a", 1);
  // Two sets before one step give two frames: they are not merged into the last value.
  g.orv_global_set("a", 2);
  step();
  EXPECT_EQ(sent_with(6).size(), 2u);
  g.orv_global_set("c", 1.002);
  step();
  EXPECT_EQ(sent_with(6).size(), 1u);
  // 1.002, 1.001 and the text "1.00" all show as 1.00, so nothing goes out, yet the stored value
  // still becomes the text.
  g.orv_global_set("c", 1.001);
  g.orv_global_set("c", "1.00");
  step();
  EXPECT_TRUE(sent_with(6).empty()) << "the same two-decimal text";
  EXPECT_EQ(g.orv_global_get("c"), Value("1.00"));

  receive(frame(6, [](wire::Writer& w) {
    w.u8(1);
    w.string("b");
    w.f64(5);
  }));
  step();
  EXPECT_TRUE(sent_with(6).empty()) << "a received value is not sent back";
  client->errors.orv_debug_enable();
  receive(frame(6, [](wire::Writer& w) {
    w.u8(0);
    w.string("d");
    w.string("text");
  }));
  step();
  const auto& lines = engine->log().lines();
  // The logged 0 is the byte that marks a text, not the value.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Global var d, 0"), lines.end())
      << "the name and the first byte";
  EXPECT_EQ(g.orv_global_get_real("b"), 5);
  client->login.orv_logout();
  EXPECT_FALSE(g.orv_global_exists("a"));
}

TEST_F(Stores, TheLimitsMessageGivesBothSizeLimitsAndTheLoginCount) {
  receive(frame(35, [](wire::Writer& w) {
    w.s32(4000);
    w.s32(-1);
    w.u32(7);
  }));
  step();
  const auto& s = client->stores;
  EXPECT_EQ(s.orv_ini_game_size_limit(), 4000);
  EXPECT_EQ(s.orv_ini_player_size_limit(), -1);
  EXPECT_EQ(s.orv_info_login_count(), 7);
  client->login.orv_logout();
  EXPECT_EQ(s.orv_info_login_count(), 7) << "kept over a logout";
}

TEST_F(Stores, AWriteIsSentOnlyWhenItChangesValueOrKindAndLogoutKeepsTheGameStore) {
  auto& s = client->stores;
  sent();
  s.orv_ini_game_write("a", "b", 1);
  s.orv_ini_game_write("a", "b", 1);
  // Equal to the eye but now a text where a number was held, so it is the second write sent; the
  // repeat before it is dropped.
  s.orv_ini_game_write("a", "b", "1");
  s.orv_ini_game_delete("a", "zz");
  step();
  int writes = 0, deletes = 0;
  for (const auto& f : sent()) {
    writes += f.id == 14 ? 1 : 0;
    deletes += f.id == 18 ? 1 : 0;
  }
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(deletes, 1) << "a key not held is deleted all the same";
  s.orv_ini_game_write("a", "cd", 2);
  EXPECT_EQ(s.orv_ini_game_size(), 7u);
  s.orv_ini_game_write("\xc3\xa9", "b", 2);
  // The entry adds 3 to the 7; taking \xc3\xa9 as two bytes would add 4 and give 11.
  EXPECT_EQ(s.orv_ini_game_size(), 10u) << "a key is counted in characters, not bytes";
  s.orv_ini_game_write("\x80", "b", 2);
  EXPECT_EQ(s.orv_ini_game_size(), 13u) << "a byte that is not UTF-8 is a character, as the "
                                           "service counts it";
  s.orv_ini_game_delete("\x80", "b");
  s.orv_ini_game_delete("\xc3\xa9", "b");
  game_write("1>2", 3);
  step();
  EXPECT_TRUE(s.orv_ini_game_exists(1, 2));
  EXPECT_EQ(s.orv_ini_game_read("x", 1), Value(""));
  EXPECT_EQ(dialog_texts().back(),
            "GameINI: section & key should be string, but found one or more reals.");
  receive(frame(12, [](wire::Writer& w) {
    w.u8(1);
    w.string("a>b");
    w.f64(9);
  }));
  step();
  EXPECT_EQ(s.orv_ini_player_read("a", "b"), Value(9.0));
  // The same section and key hold 9 in the player store and "1" here, so the stores do not share
  // entries.
  EXPECT_EQ(s.orv_ini_game_read("a", "b"), Value("1"));
  client->login.orv_logout();
  EXPECT_EQ(s.orv_ini_player_read("a", "b"), Value(""));
  EXPECT_EQ(s.orv_ini_game_read("a", "cd"), Value(2.0)) << "the remote configuration stays";
}

}  // namespace
}  // namespace cf::service::test
