/*
 * Checks the account calls: login, registration, the question whether a name has an account, and
 * logout. A request is queued by the call and written by orv_step, then compared byte for byte or
 * read back field by field. Replies are fed in as frames and take effect in a later step, which
 * passes the result to script 42 or to the built-in windows. Logout differs, as it is written
 * within the call itself. The last tests start without a connection to show how a login waits for
 * one.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "platform/base/base64.h"
#include "service/wire/frame.h"
#include "service/wire/reader.h"
#include "service/wire/sha512.h"

namespace cf::service::test {
namespace {

// Tests begin connected and with the start-up bytes already taken, so the next take() holds just
// what the test caused.
struct Login : ClientFixture {
  void SetUp() override {
    ClientFixture::SetUp();
    host.add_script(42);
    start_connected();
  }
  // The one frame sent since the last call, cut and checked.
  wire::Bytes sent_payload(std::uint8_t id) {
    const wire::Bytes bytes = link.take();
    wire::FrameCutter cutter(bytes);
    const auto cut = cutter.next();
    EXPECT_TRUE(cut);
    // EXPECT_TRUE lets the method go on, so this return keeps an empty result from being
    // dereferenced. ASSERT_TRUE cannot be used here because it needs a method that returns void.
    if (!cut) return {};
    EXPECT_EQ(cut->frame.id, id);
    // Nothing may be left after the first frame, which proves that one whole frame was sent.
    EXPECT_EQ(cutter.rest(), "");
    return wire::Bytes(cut->frame.payload);
  }
  void execute() {
    client->login.orv_login_execute(42);
    // The request waits in the connection until this step flushes it.
    client->orv_step();
  }
};

TEST_F(Login, PasswordLoginSendsTwoSaltedDigestsAndTheLength) {
  client->login.orv_login_set_username("Cubey");
  // The accented letter takes two bytes, C3 A9. The length sent below is 5, so it counts
  // characters and not bytes.
  client->login.orv_login_set_password("h\xC3\xA9llo");  // five characters, six bytes
  execute();
  wire::Bytes payload = sent_payload(2);
  wire::Reader r(payload);
  // The first byte tells the kind of login: 1 with a password, 2 with a token and 0 with a name
  // alone, as the other tests here show.
  EXPECT_EQ(r.u8(), 1);
  EXPECT_EQ(r.string(), "Cubey");
  // The first salt is used as decoded bytes, while the second goes into its digest as the text
  // stands in the settings, after password and name. Swapping either form or order changes the
  // digest.
  const std::string salt_a = *base64_decode(settings.login_salt_a);
  EXPECT_EQ(r.string(), wire::orv_sha512("h\xC3\xA9llo" + salt_a));
  EXPECT_EQ(r.u8(), 5);
  EXPECT_EQ(r.string(), wire::orv_sha512("h\xC3\xA9lloCubey" + settings.login_salt_b));
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(client->identity.name, "Cubey");
  EXPECT_EQ(salt_a.size(), 67u);
  EXPECT_EQ(settings.login_salt_b.size(), 161u);
}

TEST_F(Login, TokenWinsAndCredentialsAreUsedOnce) {
  client->login.orv_login_set_username("a");
  client->login.orv_login_set_password("secret");
  client->login.orv_login_set_token("tok");
  execute();
  const wire::Bytes token_login = sent_payload(2);
  // The literal is split because a hex escape takes in the hex digits after it, so "\x00a" would
  // be one character. The length is given since the text contains zero bytes: 1 for the kind, 2 +
  // 1 for the name and 2 + 3 for the token make 9.
  EXPECT_EQ(token_login, wire::Bytes("\x02\x01\x00"
                                     "a\x03\x00"
                                     "tok",
                                     9));
  // Name, password and token were cleared by the first login, so this one sends kind 0 and a name
  // of length 0.
  execute();  // nothing set again: name alone, and an empty one
  EXPECT_EQ(sent_payload(2), wire::Bytes("\x00\x00\x00", 3));
  EXPECT_EQ(client->identity.name, "");
  for (const auto& line : host.debug_lines) {
    EXPECT_EQ(line.find("secret"), std::string::npos);
    // This also fails on a log line with the word "token", since it looks for the three letters
    // anywhere.
    EXPECT_EQ(line.find("tok"), std::string::npos);
  }
}

TEST_F(Login, RepliesReachTheResultScriptThroughTheActionLoop) {
  client->login.orv_login_set_username("a");
  execute();
  // The first byte 0 means failure and is followed by the error code, here 3. The script runs in
  // the next step.
  receive(frame(2, [](wire::Writer& w) {
    w.u8(0);
    w.u8(3);
  }));
  client->orv_step();
  EXPECT_FALSE(client->login.orv_info_isloggedin());
  receive(frame(2, [](wire::Writer& w) {
    w.u8(2);
    // chars writes the bytes without a length in front, so the text ends with its own zero byte;
    // the length 5 keeps that zero in the std::string.
    w.chars(std::string("save\0", 5));
  }));
  client->orv_step();
  EXPECT_EQ(client->login.orv_login_errorcode(), 3);  // a save code changes nothing
  receive(frame(2, [](wire::Writer& w) { w.u8(1); }));
  client->orv_step();
  EXPECT_TRUE(client->login.orv_info_isloggedin());
  const auto calls = host.calls_of(42);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0][0], Value(3));
  // The script also runs for the save code and gets the unchanged 3. Success is passed on as 0.
  EXPECT_EQ(calls[1][0], Value(3));
  EXPECT_EQ(calls[2][0], Value(0));
}

TEST_F(Login, BuiltInWindowsGetTheResultsOfMinusFive) {
  client->login.orv_login_execute(kBuiltinWindowCallback);
  client->login.orv_register("name", "pw", "pw", "a@b.c", kBuiltinWindowCallback);
  // Both replies arrive in a single piece of data, and one step handles the two frames.
  receive(frame(2,
                [](wire::Writer& w) {
                  w.u8(0);
                  w.u8(5);
                }) +
          frame(52, [](wire::Writer& w) { w.u8(4); }));
  client->orv_step();
  EXPECT_EQ(windows.login_results, std::vector<int>{5});
  EXPECT_EQ(windows.register_results, std::vector<int>{4});
  EXPECT_EQ(client->login.orv_register_errorcode(), 4);
}

TEST_F(Login, ScriptGivenAsTextIsRefused) {
  // Script 42 exists, so it is the text form that is refused. Nothing is sent for either call.
  client->login.orv_login_execute(Value("42"));
  client->login.orv_register("n", "p", "p", "m", Value("42"));
  client->orv_step();
  EXPECT_EQ(link.take(), "");
  ASSERT_EQ(host.errors.size(), 2u);
  EXPECT_EQ(host.errors[1],
            "server_register: Got a string as register script, but it should be a real.");
}

TEST_F(Login, RegisterSendsTheFourTextsAsGiven) {
  client->login.orv_register("name", "pw", "pw2", "m@x.y", 42);
  client->orv_step();
  // The two passwords differ and are sent anyway: the client does not compare them. The lengths
  // are (2 + 4) + (2 + 2) + (2 + 3) + (2 + 5) = 22.
  EXPECT_EQ(sent_payload(52), wire::Bytes("\x04\x00name\x02\x00pw\x03\x00pw2\x05\x00m@x.y", 22));
  EXPECT_EQ(client->login.orv_register_errorcode(), kRegisterStatusPending);
}

TEST_F(Login, HasAccountAsksOncePerNameAndAnswersFromTheCopy) {
  // An empty name is answered with 0 and not asked about. For other names -1 means that no answer
  // has come yet, and repeating "Bo" adds no second question.
  EXPECT_EQ(client->login.orv_login_player_has_account(""), 0);
  EXPECT_EQ(client->login.orv_login_player_has_account("Bo"), -1);
  EXPECT_EQ(client->login.orv_login_player_has_account("Bo"), -1);
  EXPECT_EQ(client->login.orv_login_player_has_account("Bob"), -1);
  client->orv_step();
  EXPECT_EQ(link.take(), frame(23, [](wire::Writer& w) { w.string("Bo"); }) +
                             frame(23, [](wire::Writer& w) { w.string("Bob"); }));
  receive(frame(23, [](wire::Writer& w) {
    w.string("Bob");
    w.s32(1);
  }));
  client->orv_step();
  EXPECT_EQ(client->login.orv_login_player_has_account("Bob"), 1);
  // The reply was for "Bob", so "Bo" is still open; names must match in full. The question already
  // sent is not repeated, as the empty take() shows.
  EXPECT_EQ(client->login.orv_login_player_has_account("Bo"), -1);
  client->orv_step();
  EXPECT_EQ(link.take(), "");
}

TEST_F(Login, ErrorTexts) {
  EXPECT_EQ(client->login.orv_login_error_tostring(3), "Wrong password!");
  EXPECT_EQ(
      client->login.orv_login_error_tostring(8),
      "You've been banned from Orvane Server (For more info, see " + settings.web_address + ")");
  // A code without a text of its own is named by its number. For registration 0 is such a code,
  // and 1 is success.
  EXPECT_EQ(client->login.orv_login_error_tostring(24), "Unknown errorcode 24");
  EXPECT_EQ(client->login.orv_register_error_tostring(1), "Registration succesful");
  EXPECT_EQ(client->login.orv_register_error_tostring(0), "Unknown errorcode 0");
}

TEST_F(Login, ValidatorsOfMailAndName) {
  EXPECT_TRUE(service::Login::validate_mail("a@b.c"));
  // The dot has to come after the at sign; one before it does not count.
  EXPECT_FALSE(service::Login::validate_mail("a.b@c"));
  EXPECT_TRUE(service::Login::validate_name(""));
  EXPECT_TRUE(service::Login::validate_name("Cube_9"));
  EXPECT_FALSE(service::Login::validate_name("a b"));
}

TEST_F(Login, LogoutIsSentAtOnceAndForgetsWhileKeepingTheAnswers) {
  log_in();
  // Kind 2 is the other-player kind that start() passes to orv_settings.
  host.instances.insert(2);
  client->login.orv_login_player_has_account("Ann");
  std::vector<std::string> order;
  client->logout_hooks.before_send.emplace_back([&] { order.emplace_back("destroy"); });
  client->logout_hooks.forget.emplace_back([&] { order.emplace_back("forget"); });
  link.take();
  client->login.orv_logout();
  // No step has run since the question about Ann was queued, so it can be written ahead of the
  // logout. That is why just the last two bytes are compared: 02 for a frame holding its id alone,
  // then the id 255.
  const wire::Bytes written = link.take();
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written.substr(written.size() - 2), "\x02\xFF");
  EXPECT_EQ(order, (std::vector<std::string>{"destroy", "forget"}));
  EXPECT_FALSE(host.instances.contains(2));  // the other-player instances are gone
  EXPECT_FALSE(client->login.orv_info_isloggedin());
  EXPECT_EQ(client->login.orv_login_player_has_account("Ann"), -1);
}

// Unlike Login, this stops at the pending connection attempt, so a test decides when it succeeds
// or fails.
struct QueuedLogin : ClientFixture {
  void SetUp() override {
    ClientFixture::SetUp();
    host.add_script(42);
    start();
  }
};

TEST_F(QueuedLogin, FirstLoginBeforeTheServicesFirstDataGoesOutOnceItArrives) {
  client->orv_network(LinkEvent::connected, {});
  client->login.orv_login_set_username("early");
  client->login.orv_login_execute(42);
  client->orv_step();
  // Drops the start-up messages, which go out as soon as the socket is up. The login stays back
  // until data has arrived, so the second step writes nothing.
  link.take();
  client->orv_step();
  EXPECT_EQ(link.take(), "");
  receive(frame(1));
  client->orv_step();
  EXPECT_EQ(link.take(), frame(2, [](wire::Writer& w) {
              w.u8(0);
              w.string("early");
            }));
}

TEST_F(QueuedLogin, UnreachableServiceIsTriedAgainEveryFewSecondsNotEveryFrame) {
  // A round has four addresses: two hosts with two ports. Four failures therefore use it up, and
  // the attempt made by the login call brings the total to 8.
  for (int i = 0; i < 4; ++i)
    client->orv_network(LinkEvent::failed, {});
  client->login.orv_login_execute(42);  // tries at once
  for (int i = 0; i < 4; ++i)
    client->orv_network(LinkEvent::failed, {});
  EXPECT_EQ(link.opens.size(), 8u);
  // 89 steps of 33 ms make 2937 ms, still too early for another attempt. The 100 ms below bring it
  // to 3037 ms, and the ninth open follows.
  for (int frame_no = 0; frame_no < 89; ++frame_no) {
    host.advance_ms(33);
    client->orv_step();
  }
  EXPECT_EQ(link.opens.size(), 8u);
  host.advance_ms(100);
  client->orv_step();
  EXPECT_EQ(link.opens.size(), 9u);
  client->orv_network(LinkEvent::connected, {});
  receive("");
  client->orv_step();
  const wire::Bytes sent = link.take();
  // The start-up messages are written in the same flush, so the login frame is searched for within
  // the bytes instead of compared with the whole.
  EXPECT_NE(sent.find(frame(2,
                            [](wire::Writer& w) {
                              w.u8(0);
                              w.string("");
                            })),
            std::string::npos);
}

}  // namespace
}  // namespace cf::service::test
