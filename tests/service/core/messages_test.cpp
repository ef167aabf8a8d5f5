/*
 * Feeds hand-built service frames to a connected client and checks the state, host calls and reply
 * bytes that result. receive() hands over the bytes, and they take effect in the next orv_step(),
 * so the tests go in the order receive, step, check. Several frames joined in one receive() are
 * handled in that one step, which lets a later frame show that an earlier one did not stop the
 * rest.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "service/wire/message_ids.h"
#include "wire/hex.h"

namespace cf::service::test {
namespace {

using cf::test::to_hex;

// The base set-up has to come first, as start_connected() needs what it makes. Tests begin
// connected but not logged in; the kick test calls log_in() itself.
struct Messages : ClientFixture {
  void SetUp() override {
    ClientFixture::SetUp();
    start_connected();
  }
};

TEST_F(Messages, PingsAreStoredAndEachAnsweredInTheSameFlush) {
  receive(frame(100, [](wire::Writer& w) { w.u8(0); }) +
          frame(101, [](wire::Writer& w) { w.u8(255); }));
  client->orv_step();
  // The later ping replaces the earlier one. 1533 is 3 * (256 + 255), from the 255 sent in frame
  // 101.
  EXPECT_EQ(client->identity.ping_ms, 1533);
  EXPECT_EQ(client->login.orv_info_ping(), 1533);
  // Two replies, one for each ping. 02 is the prefix of a one-byte frame and 64 is hexadecimal for
  // 100, so frame 101 is answered with id 100 too.
  EXPECT_EQ(to_hex(link.take()), "02 64 02 64");
  receive(frame(100, [](wire::Writer& w) { w.u8(0); }));
  client->orv_step();
  EXPECT_EQ(client->identity.ping_ms, 0);
}

TEST_F(Messages, IdentityAndTime) {
  // A clock that doesn't start at zero shows that the service's time is kept relative to the
  // host's clock and not added to its absolute value.
  host.micros_ = 5'000'000;
  receive(frame(24, [](wire::Writer& w) { w.id64(PlayerId::from_halves(1, 1)); }) +
          frame(49, [](wire::Writer& w) { w.u8(3); }) + frame(50) +
          frame(131, [](wire::Writer& w) { w.string("Blue"); }) +
          frame(56, [](wire::Writer& w) { w.s32(1000); }) +
          frame(140,
                [](wire::Writer& w) {
                  // Ties slot 9 to this player id. Frame 53 then names the master player by slot 9
                  // alone, so it has to come after this one.
                  w.u8(9);
                  w.id64(PlayerId(123456789012345));
                }) +
          frame(53, [](wire::Writer& w) { w.u8(9); }));
  client->orv_step();
  // The two halves make 1 * 2^32 + 1.
  EXPECT_EQ(client->identity.player_id.value, 4294967297);
  EXPECT_EQ(client->identity.admin_rights, 3);
  EXPECT_TRUE(client->identity.guest);
  EXPECT_EQ(client->identity.name, "Blue");
  EXPECT_EQ(client->identity.master_player.value, 123456789012345);
  EXPECT_DOUBLE_EQ(client->orv_time(), 1000);
  // 10,000 ms on the host's clock moves the received 1000 on by 10 seconds.
  host.advance_ms(10'000);
  EXPECT_DOUBLE_EQ(client->orv_time(), 1010);
  EXPECT_EQ(client->orv_status(), 1);
  EXPECT_TRUE(client->login.orv_info_isresponding());
}

TEST_F(Messages, NameSlotDefinitionsFillTheReceiveTableButNeverSlotsZeroAndOne) {
  // Both definition messages have the same layout: slot, name, type. Id 138 fills the instance
  // table and id 133 the player table.
  const auto define = [](std::uint8_t id, std::uint8_t slot) {
    return frame(id, [slot](wire::Writer& w) {
      w.u8(slot);
      w.string("hp");
      w.u8(0x02);
    });
  };
  receive(define(138, 5) + define(133, 1));
  client->orv_step();
  const auto& table = client->connection.slots().names_in;
  EXPECT_EQ(table.name(wire::VariableKind::instance, 5), "hp");
  EXPECT_EQ(table.type(wire::VariableKind::instance, 5), 0x02);
  // The tables are separate, so defining instance slot 5 leaves player slot 5 unnamed.
  EXPECT_EQ(table.name(wire::VariableKind::player, 5), "");
  // 127 instead of the 0x02 that was sent shows that the definition for slot 1 was dropped.
  EXPECT_EQ(table.type(wire::VariableKind::player, 1), 127);
}

TEST_F(Messages, ServerErrorShowsItsTextUnlessErrorsAreHidden) {
  receive(frame(16, [](wire::Writer& w) { w.string("bad"); }));
  client->orv_step();
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "SERVER ERROR: bad");
  client->errors.orv_debug_hide_errors();
  // The name after the hidden error shows that hiding silences the dialog without holding up later
  // frames.
  receive(frame(16, [](wire::Writer& w) { w.string("bad"); }) +
          frame(131, [](wire::Writer& w) { w.string("Next"); }));
  client->orv_step();
  EXPECT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(client->identity.name, "Next");
}

TEST_F(Messages, FatalTextEndsTheGame) {
  receive(frame(254, [](wire::Writer& w) { w.string("closing"); }));
  // The exception passes out through orv_step(), and the text has reached the host by then.
  EXPECT_THROW(client->orv_step(), FatalGameError);
  ASSERT_EQ(host.fatals.size(), 1u);
  EXPECT_EQ(host.fatals[0], "closing");
}

TEST_F(Messages, RoomAndSoundCommandsActThroughTheActionLoop) {
  receive(frame(80, [](wire::Writer& w) { w.s32(2); }) +
          frame(80, [](wire::Writer& w) { w.s32(9); }) + frame(81) + frame(82) + frame(83) +
          frame(21,
                [](wire::Writer& w) {
                  w.s32(3);
                  w.u8(1);
                }) +
          frame(21,
                [](wire::Writer& w) {
                  w.s32(3);
                  w.u8(7);
                }) +
          frame(84, [](wire::Writer& w) { w.s32(4); }) + frame(85) + frame(21, [](wire::Writer& w) {
            w.s32(12);
            w.u8(0);
          }));
  client->orv_step();
  // Comparing the whole list also shows that the request for room 9 led to no command.
  const std::vector<std::string> rooms = {"goto 2", "next", "previous", "restart"};
  EXPECT_EQ(host.room_commands, rooms);
  EXPECT_TRUE(host.logged("Server command: 2"));
  // Three frames 21 were received, yet one play command is listed, so the other two had no effect
  // on the host.
  const std::vector<std::string> sounds = {"loop 3", "stop 4", "stop all"};
  EXPECT_EQ(host.sound_commands, sounds);
}

struct Kick : Messages {};

TEST_F(Kick, LogsOutAtOnceAndTheLaterFramesStillArrive) {
  host.add_script(60);
  client->callbacks.orv_script_set_kick(60);
  log_in();
  int sends_while_logged_in = 0;
  // Hooked up after log_in() so that sends made while logging in aren't counted. The count stays 0
  // because the kick logs out before the step gets to sending changes.
  client->hooks.send_changes.emplace_back([&] { ++sends_while_logged_in; });
  int forgotten = 0;
  client->logout_hooks.forget.emplace_back([&] { ++forgotten; });
  receive(frame(255,
                [](wire::Writer& w) {
                  w.u8(3);
                  w.string("spam");
                }) +
          frame(131, [](wire::Writer& w) { w.string("After"); }));
  client->orv_step();
  EXPECT_EQ(client->orv_status(), 3);
  EXPECT_FALSE(client->login.logged_in());
  EXPECT_EQ(sends_while_logged_in, 0);
  EXPECT_EQ(forgotten, 1);
  EXPECT_EQ(client->identity.name, "After");
  // The client answers with a bare frame of the same id: length 1, then FF for 255.
  EXPECT_EQ(to_hex(link.take()), "02 FF");
  ASSERT_EQ(host.calls_of(60).size(), 1u);
  EXPECT_EQ(host.calls_of(60)[0][0], Value("spam"));
}

}  // namespace
}  // namespace cf::service::test
