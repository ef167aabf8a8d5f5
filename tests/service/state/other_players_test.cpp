/*
 * Turns presence, variable and position frames into player records, which the orv_other_ getters
 * read, and into PlayerView instances of kOther, which stand for the players in the room. Frames
 * name a player by a one-byte slot, whereas getters and views go by PlayerId, so an arrival has to
 * bind the slot before later frames reach anybody. The tests queue frames and look at the outcome
 * after step(). A logout of the client itself takes effect without waiting for a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "service/state/handle_value.h"
#include "state_fixture.h"

namespace cf::service::test {
namespace {

struct OtherPlayersTest : StateFixture {
  void SetUp() override { start_logged_in(); }
  // Looks a view up by player id and gives nullptr once it is gone. Every kOther instance must be
  // a PlayerView, as the cast is used unchecked.
  PlayerView* view_of(std::int64_t id) {
    for (Instance* inst : engine->all(kOther)) {
      auto* v = dynamic_cast<PlayerView*>(inst);
      if (v->player_id == PlayerId(id)) return v;
    }
    return nullptr;
  }
};

TEST_F(OtherPlayersTest, PresenceMakesAndRemovesRecordsAndViews) {
  // The notices are compared below, so none may be held back.
  client->notices.hold_back(0);
  // An id of 1LL << 40 needs more than 32 bits; cut to 32 it would be 0 and the lookups would
  // fail. The last argument is the kind of presence: 0 announces the login, while the repeat with
  // 2 and Bo's default stay silent.
  player_arrives(5, 1LL << 40, "Ada", 0);
  player_arrives(5, 1LL << 40, "Ada again", 2);
  player_arrives(6, 77, "Bo");
  step();
  EXPECT_EQ(client->others.orv_other_count(), 2);
  EXPECT_EQ(client->others.orv_other_find(0), PlayerId(1LL << 40)) << "64 bits, never a double";
  // An index past the end answers 0, while an unknown name answers -1.
  EXPECT_EQ(client->others.orv_other_find(2), PlayerId(0));
  EXPECT_EQ(engine->count(kOther), 2) << "a second presence makes no second view";
  EXPECT_EQ(windows.messages, (std::vector<std::string>{"Ada logged in"}));
  EXPECT_EQ(client->others.orv_other_find_by_name("aDA"), PlayerId(1LL << 40));
  EXPECT_EQ(client->others.orv_other_find_by_name("Cy"), PlayerId(-1));
  EXPECT_EQ(view_of(77)->name, "Bo");

  // Kind 1 is a leave and carries just the slot, no name.
  receive(frame(5, [](wire::Writer& w) {
    w.u8(1);
    w.u8(6);
  }));
  step();
  EXPECT_EQ(client->others.orv_other_count(), 1);
  EXPECT_EQ(view_of(77), nullptr);
  EXPECT_EQ(windows.messages.back(), "Bo logged out");
}

TEST_F(OtherPlayersTest, TheArrivalAndLeaveCallbacksAreToldOfTheView) {
  client->callbacks.orv_script_set_login(40);
  client->callbacks.orv_script_set_logout(41);
  player_arrives(6, 77, "Bo");
  step();
  // The handle has to be taken now, since the view no longer exists after the leave is handled.
  const Value view = handle_value(view_of(77)->handle());
  ASSERT_EQ(calls_of(40).size(), 1u);
  EXPECT_EQ(calls_of(40)[0], std::vector<Value>{view});
  receive(frame(5, [](wire::Writer& w) {
    w.u8(3);
    w.u8(6);
  }));
  step();
  ASSERT_EQ(calls_of(41).size(), 1u);
  EXPECT_EQ(calls_of(41)[0], std::vector<Value>{view}) << "before the view is destroyed";
}

TEST_F(OtherPlayersTest, GettersAnswerByKindAndDefaults) {
  player_arrives(5, 9, "Ada");
  player_variable(5, "hp", 3.5);
  player_variable(5, "tag", "red");
  player_variable(5, "image_index", 2);
  step();
  const auto& o = client->others;
  EXPECT_EQ(o.orv_other_get(PlayerId(9), "hp"), Value(3.5));
  EXPECT_EQ(o.orv_other_get(PlayerId(9), "never"), Value(0.0));
  EXPECT_EQ(o.orv_other_get(PlayerId(9), "tag"), Value("red"));
  // A getter of the wrong kind does not convert; it gives its default, 0 or an empty text.
  EXPECT_EQ(o.orv_other_get_real(PlayerId(9), "tag"), 0);
  EXPECT_EQ(o.orv_other_get_string(PlayerId(9), "hp"), "");
  // An unknown player counts as real, in line with orv_other_get, which answers the real 0.0 for a
  // value never received.
  EXPECT_TRUE(o.orv_other_isreal(PlayerId(404), "hp"));
  EXPECT_FALSE(o.orv_other_isreal(PlayerId(9), "tag"));
  EXPECT_FALSE(o.orv_other_exists(PlayerId(9), "never"));
  // The name comes from the arrival; no variable called "name" was sent.
  EXPECT_EQ(o.orv_other_get_string(PlayerId(9), "name"), "Ada");

  player_variable(8, "hp", 1);  // a slot naming nobody held
  step();
  EXPECT_EQ(o.orv_other_count(), 1);
}

TEST_F(OtherPlayersTest, ViewsAreHiddenInAnotherRoomAndDressedInTheOwn) {
  player_arrives(5, 9, "Ada");
  step();
  PlayerView* v = view_of(9);
  ASSERT_NE(v, nullptr);
  // A room other than the client's own parks the view at -1000 and hides it; the variable set back
  // to 0 below shows it again.
  player_variable(5, "room", 3);
  step();
  EXPECT_EQ(v->x, -1000);
  EXPECT_FALSE(v->visible);

  client->options.orv_optimize_set_spc(2);
  player_variable(5, "room", 0);
  // A scale of 0 reaches the view as 0.0001.
  player_variable(5, "image_xscale", 0);
  player_variable(5, "image_yscale", 2);
  player_variable(5, "image_alpha", 0.5);
  player_variable(5, "image_index", 3);
  client->options.orv_optimize_variables(1, 1);
  receive(frame(190 + 52, [](wire::Writer& w) {  // u8 x, u8 y
    w.u8(5);
    w.u8(40);
    w.u8(60);
  }));
  step();
  EXPECT_TRUE(v->visible);
  EXPECT_EQ(v->x, 40);
  EXPECT_EQ(v->y, 60);
  EXPECT_EQ(v->image_xscale, 0.0001);
  EXPECT_EQ(v->image_alpha, 0.5);
  EXPECT_EQ(v->image_index, 3) << "a frame that arrived is taken once";
  // Changed by hand to show that step() does not write the received 3 again; the game may animate
  // the view in between.
  v->image_index = 0;
  player_variable(5, "image_yscale", std::numeric_limits<double>::quiet_NaN());
  step();
  EXPECT_EQ(v->image_yscale, 2) << "a number that is not finite never reaches the view";
  EXPECT_EQ(v->image_index, 0);
}

TEST_F(OtherPlayersTest, APositionForNobodyIsDroppedAndTheFourDMessageKeepsTheCorrection) {
  // No arrival has bound slot 5 yet, so the position must not create a record.
  receive(frame(190 + 52, [](wire::Writer& w) {
    w.u8(5);
    w.u8(1);
    w.u8(2);
  }));
  step();
  EXPECT_EQ(client->others.orv_other_count(), 0);
  player_arrives(5, 9, "Ada");
  client->options.orv_optimize_set_spc(2);
  receive(frame(4, [](wire::Writer& w) {
    w.u8(5);
    // -70000 does not fit in 16 bits, so the value shows that x keeps its full width.
    w.s32(-70000);
    w.s32(20);
    w.u8(0x80);  // speed 0, direction 0
    w.u8(0x00);
    w.u8(0x00);
  }));
  step();
  EXPECT_EQ(client->others.orv_other_get_real(PlayerId(9), "x"), -70000);
  EXPECT_EQ(client->others.record(PlayerId(9))->motion.speed_correction, 0);
}

TEST_F(OtherPlayersTest, LogoutDropsRecordsAndViewsWithoutTheCallback) {
  client->callbacks.orv_script_set_logout(40);
  player_arrives(5, 9, "Ada");
  step();
  client->login.orv_logout();
  // Checked without a step(): the logout itself clears records and views, and the callback set
  // above stays unused.
  EXPECT_EQ(client->others.orv_other_count(), 0);
  EXPECT_EQ(engine->count(kOther), 0);
  EXPECT_TRUE(calls_of(40).empty());
}

}  // namespace
}  // namespace cf::service::test
