/*
 * Checks how the client treats calls and values it cannot use as given: it complains, ends the
 * game, keeps the old value, or clamps a number. Most cases go through the fixture, where
 * complaints appear in host.errors and fatal ones in host.fatals before the exception leaves the
 * call. The number conversions are also tested by themselves, then again through scripts, options
 * and chat.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "fakes.h"
#include "service/core/whole_number.h"

namespace cf::service::test {
namespace {

constexpr const char* kNotSet = "orv_settings wasn't called before calling an other script!";

using Guards = ClientFixture;

// start() is left out on purpose, so orv_settings has not run. The message appears despite hidden
// errors, and script 5 is registered all the same.
TEST_F(Guards, SettingsCheckComplainsEvenWithErrorsHiddenAndLetsTheCallGoOn) {
  host.add_script(5);
  client->errors.orv_debug_hide_errors();
  client->callbacks.orv_script_set_chat_verify(5);
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], kNotSet);
  EXPECT_EQ(client->callbacks.get(Callback::chat_verify), 5);
}

TEST_F(Guards, RequirementsEndTheGameWhileErrorsAreShown) {
  start();
  try {
    client->errors.require_connection(false);
    FAIL() << "no fatal error";
  } catch (const FatalGameError&) {
  }
  ASSERT_EQ(host.fatals.size(), 1u);
  // rfind with position 0 can match just at the beginning, so a result of 0 means the message
  // starts with this text; what follows it is left open.
  EXPECT_EQ(host.fatals[0].rfind("Orvane Server - Update 2.13: The script called requires the "
                                 "game to be connected to the server.",
                                 0),
            0u);
  // With errors hidden, a requirement hands back its own argument instead of ending the game, so
  // the caller must act on false. The fatal count stays at 1.
  client->errors.orv_debug_hide_errors();
  EXPECT_FALSE(client->errors.require_login(false));
  EXPECT_TRUE(client->errors.require_login(true));
  EXPECT_EQ(host.fatals.size(), 1u);
}

TEST_F(Guards, CallbackRegistrationRefusesTextsAndUnknownScripts) {
  host.add_script(44);
  host.add_script(45);
  start();
  // Script 44 exists, yet the text "44" is refused, and 99 is a number without a script. Both
  // leave the callback at -1, which stands for none.
  client->callbacks.orv_script_set_p2p(Value("44"));
  client->callbacks.orv_script_set_p2p(99);
  EXPECT_EQ(client->callbacks.get(Callback::p2p), -1);
  ASSERT_EQ(host.errors.size(), 2u);
  EXPECT_EQ(host.errors[0].rfind("When calling a orv_script_* funcion", 0), 0u);
  EXPECT_EQ(host.errors[1].rfind("server_script_*: The script provided does not exist", 0), 0u);
  client->callbacks.orv_script_set_p2p(44);
  client->callbacks.orv_script_set_p2p(45);
  EXPECT_EQ(client->callbacks.get(Callback::p2p), 45);
}

TEST_F(Guards, InitNeedsAPersistentControllerAndStartsTheWindowsFirst) {
  client->orv_init(KindId(kController));
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"start", "area 0 0 -1 -1"}));
  // A new client is needed for the second init. The list of window calls is checked beforehand
  // because the same fake serves both clients.
  make_client();
  EXPECT_THROW(client->orv_init(KindId(3)), FatalGameError);
  EXPECT_EQ(host.fatals.back(), "orv_init(): The Orvane Server-object should be persistent.");
}

TEST_F(Guards, SettingsReadNumbersAndNumericTextsAndNegativeKindsMeanNone) {
  client->orv_init(KindId(kController));
  // Texts that hold numbers are accepted here. One negative kind leaves both objects unset, so
  // kind 5 is not made persistent until the second call gives two usable kinds.
  client->orv_settings(Value("1"), Value("3"), KindId(-1), KindId(5));
  EXPECT_TRUE(client->simple_mode());
  EXPECT_EQ(client->version_number(), 3);
  EXPECT_FALSE(client->player_object().valid());
  EXPECT_FALSE(client->other_player_object().valid());
  EXPECT_FALSE(host.persistent.contains(5));
  client->orv_settings(0, 1, KindId(1), KindId(5));
  EXPECT_FALSE(client->simple_mode());
  EXPECT_TRUE(host.persistent.contains(5));
  EXPECT_EQ(link.opens.size(), 1u);                   // connecting already: no second attempt
  // Both orv_settings calls queue a version frame of 10 bytes: one for the length, one for the id
  // and eight for the f64.
  EXPECT_EQ(client->connection.waiting(), 2u * 10u);  // two game versions wait
}

TEST_F(Guards, OptionsRefuseWrongKindsAndKeepTheirValues) {
  client->options.orv_optimize_variables(1, Value("1"));
  EXPECT_EQ(client->options.sync_imageindex(), 0);
  client->options.orv_optimize_set_sendspeed(2);
  EXPECT_EQ(client->options.timer_threshold(), 50000);
  // 7 is refused, so the threshold remains the 50000 seen after 2.
  client->options.orv_optimize_set_sendspeed(7);
  EXPECT_EQ(client->options.timer_threshold(), 50000);
  client->options.orv_message_reporting(Value("0"));
  EXPECT_EQ(client->options.message_reporting(), 255);
  EXPECT_EQ(host.errors.size(), 2u);
}

TEST_F(Guards, RoomCallbackGivesTheFramesRoom) {
  // The script answers 5 while the engine's room is 0, so the 5 seen by both hooks can come from
  // the script alone.
  host.add_script(9, Value(5));
  start();
  client->callbacks.orv_script_set_roomid(9);
  std::vector<int> rooms;
  client->hooks.publish.emplace_back([&](RoomId r) { rooms.push_back(r.value); });
  client->hooks.after_actions.emplace_back([&](RoomId r) { rooms.push_back(r.value); });
  client->orv_step();
  EXPECT_EQ(rooms, (std::vector<int>{5, 5}));
  client->orv_settings(0, 1, KindId(1), KindId(2));
  client->orv_step();
  EXPECT_EQ(rooms.size(), 2u);  // simple mode off: neither runs
}

// The fraction is dropped before the range is checked. That is why 2147483647.9 still fits as
// 2147483647 while 2147483648.0 does not, and why -2147483648.5 still gives the lowest value.
TEST(WholeNumber, FractionsGoTowardsZeroAndWhatDoesNotFitIsRefusedOrClamped) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    std::optional<std::int32_t> checked;
    std::int32_t clamped;  // NaN gives 7 here
  };
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int,
  // so negating that literal would give a wider type.
  const Case cases[] = {
      {2.7, 2, 2},
      {-2.7, -2, -2},
      {2147483647.9, 2147483647, 2147483647},
      {2147483648.0, std::nullopt, 2147483647},
      {-2147483648.5, -2147483647 - 1, -2147483647 - 1},
      {-2147483649.0, std::nullopt, -2147483647 - 1},
      {kInf, std::nullopt, 2147483647},
      {-kInf, std::nullopt, -2147483647 - 1},
      {kNan, std::nullopt, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checked_whole(c.v), c.checked) << c.v;
    EXPECT_EQ(clamped_whole(c.v, 7), c.clamped) << c.v;
  }
  // For an unsigned target the lower limit is 0, so -1.0 is refused by one function and raised to
  // 0 by the other; 1e300 comes down to 2^32 - 1.
  EXPECT_EQ(checked_whole<std::uint32_t>(-1.0), std::nullopt);
  EXPECT_EQ(clamped_whole<std::uint32_t>(-1.0), 0u);
  EXPECT_EQ(clamped_whole<std::uint32_t>(1e300), 4294967295u);
}

TEST_F(Guards, NumbersBeyondTheirRangeFromTheGameAreClampedOrNameNothing) {
  host.add_script(9, Value(std::numeric_limits<double>::quiet_NaN()));
  // Room 2 differs from the fake's default of 0, so the 2 expected below shows that the engine was
  // asked.
  host.room = 2;
  start();
  // A result script that is NaN or huge names no script.
  client->callbacks.orv_script_set_roomid(Value(1e300));
  EXPECT_EQ(host.errors.size(), 1u);
  EXPECT_FALSE(client->callbacks.is_set(Callback::room_id));
  // A NaN room from the room callback stands for the engine's room.
  client->callbacks.orv_script_set_roomid(9);
  std::vector<int> rooms;
  client->hooks.publish.emplace_back([&](RoomId r) { rooms.push_back(r.value); });
  client->orv_step();
  EXPECT_EQ(rooms, std::vector<int>{2});
  // A mask beyond the range keeps every bit up to the highest.
  client->options.orv_message_reporting(Value(1e300));
  EXPECT_EQ(client->options.message_reporting(), std::numeric_limits<std::int32_t>::max());
  // A negative colour is black.
  client->actions.push(ActionRecord{action::kChat, 7, {{"", -5}, {"", "hi"}, {"", 2}}});
  // The record was put on the action queue directly, without a message from the service; the step
  // is what carries it to the chat window.
  client->orv_step();
  ASSERT_EQ(windows.chat.size(), 1u);
  EXPECT_EQ(windows.chat[0].colour, 0u);
}

}  // namespace
}  // namespace cf::service::test
