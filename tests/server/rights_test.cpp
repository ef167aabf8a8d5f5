// Only moderators write the per-game store, kick, ban and unban; anyone else is put right or
// ignored.
#include "server/host_commands.h"
#include "server_fixture.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
using std::chrono::milliseconds;

// The leading 0 marks the value as text; stored reads the same byte and takes 1 to mean a number.
wire::Bytes store_write(const std::string& key, const std::string& text) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(0);
  w.string(key);
  w.string(text);
  return p;
}

// The value of the last per-game store write for the key, as text or number.
std::optional<std::string> stored(TestClient& c, const std::string& key,
                                  milliseconds timeout = TestClient::kArrives) {
  // Finds the first write for the key that this client has not looked at yet, so two calls in a
  // row give two successive writes. The kind byte comes before the key and has to be read to get
  // at it.
  const auto r = c.wait_until(
      [&](const Received& m) {
        if (m.id != msg::kGameStorageWrite) return false;
        wire::Reader rd(m.payload);
        rd.u8();
        return rd.string() == key;
      },
      timeout);
  if (!r) return std::nullopt;
  wire::Reader rd(r->payload);
  const bool number = rd.u8() == 1;
  rd.string();
  // A number loses its fraction on the way to text, so 100.0 compares equal to "100".
  return number ? std::to_string(static_cast<int>(rd.f64())) : rd.string();
}

TEST_F(ServerFixture, OnlyAModeratorWritesTheGameStore) {
  start();
  auto player = account("Player1");
  auto watcher = account("Watcher");
  player->send(msg::kGameStorageWrite, store_write("prices>price1", "1"));
  EXPECT_EQ(stored(*player, "prices>price1"), "100") << "the sender's copy is put right";
  // Nothing may arrive here, so this check takes its whole two seconds when it passes.
  EXPECT_FALSE(stored(*watcher, "prices>price1", milliseconds(2000)));

  EXPECT_FALSE(host_make_moderator(dir_, "Modder")) << "no such account yet";
  auto mod_first = client();
  mod_first->register_account("Modder", "secret1", "secret1", "mod@example.org");
  ASSERT_TRUE(host_make_moderator(dir_, "Modder"));
  // The login comes after the grant, on a new connection, so the session starts with the rights
  // already in place.
  auto mod = client();
  ASSERT_EQ(mod->login("Modder", "secret1", kSalt), 0);
  mod->send(msg::kGameStorageWrite, store_write("prices>price1", "42"));
  EXPECT_EQ(stored(*watcher, "prices>price1"), "42");
  restart();
  auto later = client();
  ASSERT_EQ(later->login_guest("Later"), 0);
  // The wait for the login reply steps past store writes that came before it. Without going back
  // to the start of the log, stored could miss them.
  later->rewind();
  EXPECT_EQ(stored(*later, "prices>price1"), "42") << "kept, and never refilled over it";
}

TEST_F(ServerFixture, TheHostsStoreCommandReachesARunningServer) {
  start();
  auto c = account("Reader");
  // The command is given only the data folder, not the server object, while the server is running
  // and a client is connected.
  host_store(dir_, "game", "status", "0");
  EXPECT_EQ(stored(*c, "game>status"), "0");
}

TEST_F(ServerFixture, AModeratorBansByIdEvenWhileThePlayerIsOffline) {
  start();
  // The id outlives the inner block, but the connection does not: the target is offline when the
  // bans are sent.
  PlayerId target;
  {
    auto t = account("Target");
    target = t->self();
  }
  auto mod = client();
  mod->register_account("Judge", "secret1", "secret1", "judge@example.org");
  ASSERT_TRUE(host_make_moderator(dir_, "Judge"));
  ASSERT_EQ(mod->login("Judge", "secret1", kSalt), 0);
  auto other = account("Other");
  // A ban from someone without the rights does nothing.
  wire::Bytes ban;
  wire::Writer w(ban);
  // define_player sends the slot definition at once, so it is on the wire before the ban that uses
  // the slot. Slots belong to one connection, which is why the moderator defines the target again
  // below.
  w.u8(other->define_player(target));
  w.string("cheating");
  w.s32(3);
  other->send(msg::kAdminBan, ban);
  // The answer to a later question shows that the ban has been handled. For a known name it is the
  // account's id.
  EXPECT_EQ(mod->has_account("Other"), other->self().value);
  {
    // A result of 0 proves that the ban had no effect. The block closes this connection again, so
    // the real ban also meets an offline player.
    auto t = client();
    EXPECT_EQ(t->login("Target", "secret1", kSalt), 0);
  }
  ban.clear();
  wire::Writer m(ban);
  m.u8(mod->define_player(target));
  m.string("cheating");
  m.s32(3);
  mod->send(msg::kAdminBan, ban);
  EXPECT_EQ(mod->has_account("Target"), target.value);
  auto t = client();
  // 7 is the login result for a banned account, as against 6 for one that is still logged in.
  EXPECT_EQ(t->login("Target", "secret1", kSalt), 7);

  // A ban of 0 days only kicks.
  ban.clear();
  wire::Writer k(ban);
  k.u8(mod->define_player(other->self()));
  k.string("calm down");
  k.s32(0);
  mod->send(msg::kAdminBan, ban);
  const auto kicked = other->wait_for(msg::kKicked);
  ASSERT_TRUE(kicked);
  auto back = client();
  EXPECT_EQ(back->login("Other", "secret1", kSalt), 0);
}

struct Rights : ServerFixture {
  // Registers on one connection, grants the rights, then logs in on a second one, which is
  // returned.
  std::unique_ptr<TestClient> moderator(const std::string& name) {
    auto first = client();
    first->register_account(name, "secret1", "secret1", name + "@example.org");
    EXPECT_TRUE(host_make_moderator(dir_, name));
    auto c = client();
    EXPECT_EQ(c->login(name, "secret1", kSalt), 0);
    return c;
  }
};

// Only a ban carries the days. The slot is defined on the sender's connection, so the message must
// be sent by that same client. The id in the reason lets a test recognise which message caused a
// kick.
wire::Bytes admin_message(TestClient& sender, std::uint8_t id, PlayerId target, int days) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(sender.define_player(target));
  w.string("reason " + std::to_string(id));
  if (id == msg::kAdminBan) w.s32(days);
  return p;
}

// The message has been handled once a later answer to its sender has come.
void send_handled(TestClient& sender, std::uint8_t id, const wire::Bytes& payload) {
  sender.send(id, payload);
  // 0 is the answer for an unknown name, so no test using this may register "Nobody". A lost
  // connection gives -1 and fails here too.
  EXPECT_EQ(sender.has_account("Nobody"), 0);
}

TEST_F(Rights, OnlyAModeratorKicksOrBansAndTheStatusSaysWhich) {
  start();
  auto mod = moderator("Judge");
  auto plain = account("Plain");
  struct Case {
    bool by_moderator;
    std::uint8_t id;
    int days;
    int status;  // of the kick the target hears, 0 for none
  };
  // A ban of 3 days is heard as status 7, while a ban of 0 days is heard as 1, just like a plain
  // kick.
  const Case cases[] = {
      {false, msg::kAdminKick, 0, 0}, {false, msg::kAdminBan, 3, 0}, {true, msg::kAdminKick, 0, 1},
      {true, msg::kAdminBan, 3, 7},   {true, msg::kAdminBan, 0, 1},
  };
  int n = 0;
  for (const Case& k : cases) {
    // Each case gets its own account, Target0 to Target4, so a ban from one case cannot spoil the
    // next.
    const std::string name = "Target" + std::to_string(n++);
    SCOPED_TRACE(name);
    auto target = account(name);
    TestClient& sender = k.by_moderator ? *mod : *plain;
    send_handled(sender, k.id, admin_message(sender, k.id, target->self(), k.days));
    wire::Bytes question;
    wire::Writer(question).string("Nobody");
    // The target asks a question of its own so that one of two messages must come: the kick, or
    // the answer if it was left alone. That settles the cases without a kick at once, with no
    // timeout to sit out.
    target->send(msg::kHasAccount, question);
    const auto heard = target->wait_until(
        [](const Received& r) { return r.id == msg::kKicked || r.id == msg::kHasAccountReply; });
    ASSERT_TRUE(heard);
    auto again = client();
    if (k.status == 0) {
      EXPECT_EQ(heard->id, msg::kHasAccountReply) << "not kicked";
      EXPECT_EQ(again->login(name, "secret1", kSalt), 6) << "still logged in";
      continue;
    }
    ASSERT_EQ(heard->id, msg::kKicked);
    wire::Reader r(heard->payload);
    EXPECT_EQ(r.u8(), k.status);
    EXPECT_EQ(r.string(), "reason " + std::to_string(k.id));
    // After a kick alone the account can log in again at once; after a ban of 3 days it is refused
    // with 7.
    EXPECT_EQ(again->login(name, "secret1", kSalt), k.status == 7 ? 7 : 0);
  }
}

TEST_F(Rights, OnlyAModeratorUnbans) {
  start();
  auto mod = moderator("Judge");
  auto plain = account("Plain");
  PlayerId exile;
  {
    auto e = account("Exile");
    exile = e->self();
  }
  send_handled(*mod, msg::kAdminBan, admin_message(*mod, msg::kAdminBan, exile, 3));
  // The player must try first: once the moderator has lifted the ban, a login would succeed
  // whatever the player's attempt did.
  for (const bool by_moderator : {false, true}) {
    SCOPED_TRACE(by_moderator ? "moderator" : "player");
    wire::Bytes p;
    wire::Writer(p).string("Exile");
    send_handled(by_moderator ? *mod : *plain, msg::kAdminUnban, p);
    auto e = client();
    EXPECT_EQ(e->login("Exile", "secret1", kSalt), by_moderator ? 0 : 7);
  }
}

}  // namespace
}  // namespace cf::server::test
