// Registration and login against a running server, with every status and error code.
#include "server/host_commands.h"
#include "server/player_id.h"
#include "server_fixture.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;

TEST_F(ServerFixture, RegistrationAnswersEveryStatus) {
  settings_.registrations_per_address = 3;
  start();
  auto c = client();
  struct Case {
    const char* name;
    const char* password;
    const char* again;
    const char* mail;
    int status;
  };
  // The cases build on each other in this order. Alice_1 must exist before her name and mail can
  // be refused as taken, and only successes count towards the limit: Alice_1, Bobby and Carol use
  // up the 3, with eight refusals in between, so Dave1 gets 9.
  const Case cases[] = {
      {"Alice_1", "secret1", "secret1", "alice@example.org", 1},
      {"alice_1", "secret1", "secret1", "other@example.org", 4},  // names ignore case
      {"Bobby", "secret1", "secret1", "ALICE@example.org", 5},
      {"Bob", "secret1", "secret1", "bob@example.org", 6},
      {"Bo b", "secret1", "secret1", "bob@example.org", 8},
      {"ThisNameIsFarTooLongForUs", "secret1", "secret1", "bob@example.org", 8},
      {"Bobby", "short", "short", "bob@example.org", 7},
      {"Bobby", "secret1", "secret2", "bob@example.org", 2},
      {"Bobby", "secret1", "secret1", "bob.example@org", 3},
      {"Bobby", "secret1", "secret1", "bob@example.org", 1},
      {"Carol", "secret1", "secret1", "carol@example.org", 1},
      {"Dave1", "secret1", "secret1", "dave@example.org", 9},  // a fourth from one address
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c->register_account(k.name, k.password, k.again, k.mail), k.status) << k.name;
  }
}

TEST_F(ServerFixture, LoginsAnswerTheirErrorCodes) {
  start();
  auto owner = account("Alice_1");
  const PlayerId id = owner->self();
  EXPECT_GT(id.value, 0);
  auto c = client();
  EXPECT_EQ(c->has_account("alice_1"), id.value) << "the has-account answer is the player id";
  EXPECT_EQ(c->has_account("Nobody"), 0);
  EXPECT_EQ(c->login("Alice_1", "secret1", kSalt), 6) << "already logged in";
  // A wrong password outranks a login in use: with owner still connected this gives 3, not 6.
  EXPECT_EQ(c->login("Alice_1", "wrong!!", kSalt), 3);
  EXPECT_EQ(c->login("Nobody", "secret1", kSalt), 2);
  EXPECT_EQ(c->login_guest("alice_1"), 1) << "an account's name needs its password";
  EXPECT_EQ(c->login_guest("bad name"), 11);
  wire::Bytes token;
  wire::Writer w(token);
  // A login by token, written by hand: a byte of 2, the name, the token.
  w.u8(2);
  w.string("Alice_1");
  w.string("any-token");
  c->send(msg::kLogin, token);
  auto refused = c->wait_for(msg::kLoginReply);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->payload[0], 0) << "no tokens are issued, so none logs in";

  // A second client keeps the guest logged in while c tries the same name.
  auto guest = client();
  EXPECT_EQ(guest->login_guest("Wanderer"), 0);
  EXPECT_GE(guest->self().value, std::int64_t{1} << 32);
  EXPECT_EQ(c->login_guest("WANDERER"), 5) << "a guest name in use, whatever its case";
}

TEST_F(ServerFixture, APlayerIdNeverChangesAndSurvivesARestart) {
  start();
  PlayerId first;
  {
    // This client's scope ends before the restart, so the login below starts from what the server
    // kept.
    auto c = account("Keeper");
    first = c->self();
  }
  restart();
  auto c = client();
  EXPECT_EQ(c->login("Keeper", "secret1", kSalt), 0);
  EXPECT_EQ(c->self(), first);
  EXPECT_FALSE(is_reserved_player_id(first.value));
}

TEST_F(ServerFixture, TheGameStoreArrivesBeforeTheLoginReply) {
  start();
  auto c = client();
  ASSERT_EQ(c->login_guest("Early"), 0);
  bool version_seen = false;
  bool kills_defined = false;
  // The log is in order of arrival, so stopping at the login reply leaves out whatever came later.
  for (const Received& r : c->log()) {
    if (r.id == msg::kLoginReply) break;
    wire::Reader rd(r.payload);
    if (r.id == msg::kGameStorageWrite) {
      const bool number = rd.u8() == 1;
      // Reads must follow the order on the wire: type, key, value. The f64 is read only when the
      // type byte said number.
      if (rd.string() == "game>version") version_seen = number && rd.f64() == 13;
    } else if (r.id == msg::kStatisticDefine) {
      // A number and a string come before the string that is compared, and are read only to get
      // past them.
      rd.u32();
      rd.string();
      kills_defined = kills_defined || rd.string() == "kills";
    }
  }
  EXPECT_TRUE(version_seen);
  EXPECT_TRUE(kills_defined);
}

TEST_F(ServerFixture, AClosedConnectionLogsOutAtOnce) {
  start();
  auto c = account("Phoenix");
  c->close();
  // There is no wait before this login: had the old one lingered, the answer would be 6.
  auto again = client();
  EXPECT_EQ(again->login("Phoenix", "secret1", kSalt), 0);
}

TEST_F(ServerFixture, NothingButAccountsWorksBeforeALogin) {
  start();
  auto c = client();
  wire::Bytes p;
  wire::Writer w(p);
  // A team score (team 7, a score of 0) from a player who is not logged in.
  w.u8(7);
  w.u32(0);
  c->send(msg::kTeamScore, p);
  // Silence can only be shown by waiting, hence the short limit.
  EXPECT_FALSE(c->wait_for(msg::kTeamScore, std::chrono::milliseconds(300)));
  // The unanswered message must not have cost the client its connection.
  EXPECT_EQ(c->has_account("Nobody"), 0);
}

}  // namespace
}  // namespace cf::server::test
