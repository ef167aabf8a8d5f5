/*
 * Sends the own player's variables and position when they change, and keeps quiet otherwise.
 * Values come from orv_self_set and set_real or from an instance of kOwn that the engine moves;
 * step() turns the changes into frames, which the tests then take and compare. Because taking
 * frames empties the list, a test first clears what the login or an earlier step produced.
 */
#include <gtest/gtest.h>

#include "state_fixture.h"

namespace cf::service::test {
namespace {

struct OwnPlayerTest : StateFixture {
  void SetUp() override { start_logged_in(); }
  std::vector<std::string> sent_variables() {
    std::vector<std::string> names;
    for (const auto& f : sent_with(3)) {
      wire::Reader r(f.payload);
      const std::uint8_t first = r.u8();
      // A first byte of 0 or 1 is followed by the full name; a higher one is itself the slot of a
      // name sent before.
      names.push_back(first <= 1 ? r.string() : "slot" + std::to_string(first));
    }
    return names;
  }
};

TEST_F(OwnPlayerTest, OnlyChangesAreSentAndTwoChangesInAFrameSendTwice) {
  sent();
  client->self.orv_self_set("hp", 5);
  // The second change does not replace the first: both leave, "hp" by name and then by slot 2.
  client->self.orv_self_set("hp", 6);
  client->self.orv_self_set("tag", "a");
  step();
  EXPECT_EQ(sent_variables(), (std::vector<std::string>{"hp", "slot2", "tag"}))
      << "the second hp reuses its name's slot";
  client->self.orv_self_set("hp", 6);
  client->self.orv_self_set("tag", "a");
  step();
  EXPECT_TRUE(sent_variables().empty());
  EXPECT_EQ(*client->self.held("hp"), Value(6));
}

TEST_F(OwnPlayerTest, PositionBitsFollowRealChanges) {
  step();
  sent();
  client->self.set_real("x", 40);
  client->self.set_real("x", 0);
  // Bit 0 stands for x. The bits note that a change happened, not that the value differs from the
  // last one sent.
  EXPECT_EQ(client->self.position_changed() & 1, 1) << "a move and back stays changed";
  step();
  client->self.set_real("x", 0);
  EXPECT_EQ(client->self.position_changed(), 0);
}

TEST_F(OwnPlayerTest, SteadyMovementSendsEveryFourthStepAndATurnAtOnce) {
  std::vector<int> sends;
  // Right along x, a turn upwards at step 9, a stop at step 11.
  for (int i = 0; i < 12; ++i) {
    // x runs from 100 to 132 at step 8 and then stays; y falls to 96 at step 9, since up is
    // towards smaller y.
    client->self.set_real("x", 100 + 4 * std::min(i, 8));
    client->self.set_real("y", 100 - 4 * std::max(i - 8, 0));
    client->self.set_real("speed", i == 11 ? 0 : 4);
    client->self.set_real("direction", i >= 9 ? 90 : 0);
    step();
    // Emptied in every step, so that a frame is booked on the step that sent it.
    for (const auto& f : sent()) {
      if (f.id >= wire::kPositionBase) sends.push_back(i);
    }
  }
  // Three steps are skipped between 0, 4 and 8. Steps 9 and 11 break the rhythm because direction
  // goes from 0 to 90 and speed from 4 to 0; step 10 changes neither and is skipped.
  EXPECT_EQ(sends, (std::vector<int>{0, 4, 8, 9, 11}));

  client->self.orv_optimize_set_max_skip(0);
  // The change of speed is sent and cleared first, so that the three moves below are counted
  // alone.
  client->self.set_real("speed", 0);
  step();
  sent();
  int every = 0;
  for (int i = 0; i < 3; ++i) {
    client->self.set_real("x", 500 + i);
    step();
    for (const auto& f : sent())
      every += f.id >= wire::kPositionBase ? 1 : 0;
  }
  EXPECT_EQ(every, 3);
}

TEST_F(OwnPlayerTest, SimpleModePublishesTheOwnObjectWithTheSpeedPolyfill) {
  Instance* cube = engine->create(kOwn, 10, 10);
  step();
  cube->x = 15;
  step();
  // The speed is taken from the movement between two steps: 15 - 10 = 5.
  EXPECT_EQ(client->self.position().speed, 5);
  EXPECT_EQ(client->self.position().direction, 0);
  cube->x = 300;
  cube->motion.set_direction(45);
  step();
  // From 15 to 300 is 285 pixels, which counts as a jump and not as movement; the direction then
  // is the one set on the instance.
  EXPECT_EQ(client->self.position().speed, 0) << "a jump of 100 pixels or more";
  EXPECT_EQ(client->self.position().direction, 45);
  EXPECT_NE(client->self.held("sprite_index"), nullptr);
  EXPECT_EQ(client->self.held("image_index"), nullptr);
  EXPECT_EQ(dynamic_cast<PlayerView*>(cube)->player_id, client->self.orv_self_playerid());
}

TEST_F(OwnPlayerTest, ChangesWhileLoggedOutWaitForTheNextLoginAndLogoutForgetsVariables) {
  client->self.orv_self_set("hp", 1);
  client->login.orv_logout();
  EXPECT_EQ(client->self.held("hp"), nullptr);
  // Set after the logout, so it is kept for the next login, whereas "hp" from before the logout is
  // forgotten.
  client->self.orv_self_set("score", 3);
  step();
  EXPECT_TRUE(sent_variables().empty());
  client->login.orv_login_execute(-1);
  receive(frame(2, [](wire::Writer& w) { w.u8(1); }));
  step();
  const auto names = sent_variables();
  EXPECT_NE(std::find(names.begin(), names.end(), "score"), names.end());
}

TEST_F(OwnPlayerTest, ANamedValueForTheOwnObjectSetsOnlyWritableProperties) {
  Instance* cube = engine->create(kOwn, 10, 10);
  for (const auto& [name, value] :
       {std::pair{"image_alpha", Value(0.25)}, std::pair{"sprite_width", Value(9.0)},
        std::pair{"X", Value(50.0)}, std::pair{"y", Value("text")}}) {
    // Queued directly as actions, without a frame, and applied in step(). The alpha takes effect;
    // "X" fails on its case and "y" on its text value.
    client->actions.push(ActionRecord{action::kSelfVariable, 0, {{name, value}}});
  }
  step();
  EXPECT_EQ(cube->image_alpha, 0.25);
  EXPECT_EQ(cube->x, 10) << "letter case counts";
  EXPECT_EQ(cube->y, 10);
}

}  // namespace
}  // namespace cf::service::test
