// What a player expects to last: statistics, achievements, highscores, friends, the per-player
// store and data blocks, across logins and restarts.
#include "server_fixture.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/slots.h"
#include "service/wire/typed_value.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
using std::chrono::milliseconds;

// Goes back to the start of what the client received and keeps the last message with this id, or
// nullopt if there is none. The zero wait means it doesn't wait for messages still on their way,
// so callers first wait for a reply that comes after them.
std::optional<Received> find(TestClient& c, std::uint8_t id) {
  c.rewind();
  std::optional<Received> last;
  while (auto r = c.wait_for(id, milliseconds(0)))
    last = r;
  return last;
}

// One connection stores one thing of each kind, the server restarts, and a new connection must be
// told all of it at login or on opening the block.
TEST_F(ServerFixture, WhatAPlayerKeepsLastsAcrossLoginsAndRestarts) {
  start();
  {
    auto c = account("Keeper");
    wire::Bytes p;
    wire::Writer w(p);
    w.u32(1);
    w.f64(5);
    c->send(msg::kStatistic, p);  // kills
    p.clear();
    wire::Writer(p).u32(1);
    c->send(msg::kAchievementReach, p);
    p.clear();
    wire::Writer h(p);
    h.s32(1);
    h.f64(300);
    h.u8(0);
    c->send(msg::kHighscoreSubmit, p);
    ASSERT_TRUE(c->wait_for(msg::kHighscoreEntry));
    // Writers append to the bytes they are given, so the shared buffer is emptied before each
    // message; otherwise the previous payload would be sent again in front.
    p.clear();
    wire::Writer s(p);
    s.u8(0);
    s.string("save>slot");
    s.string("level 3");
    c->send(msg::kPlayerStorageWrite, p);
    p.clear();
    wire::Writer b(p);
    b.s32(9);
    c->send(msg::kBdbLock, p);
    // The write goes out with the close, so the lock has to be granted first.
    ASSERT_TRUE(c->wait_for(msg::kBdbOpen));
    p.clear();
    wire::Writer bc(p);
    // Block 9, offset 2, length 3: the write ends at 2 + 3 = 5, the length expected after the
    // restart.
    bc.s32(9);
    bc.s32(2);
    bc.s32(3);
    bc.chars("abc");
    c->send(msg::kBdbClose, p);
    // The answer shows that the messages sent before it on this connection were taken in, so the
    // restart can't overtake them.
    EXPECT_GT(c->has_account("Keeper"), 0);
  }
  restart();
  auto c = client();
  ASSERT_EQ(c->login("Keeper", "secret1", kSalt), 0);
  const auto kills = find(*c, msg::kStatistic);
  ASSERT_TRUE(kills);
  wire::Reader k(kills->payload);
  EXPECT_EQ(k.u32(), 1u);
  EXPECT_EQ(k.f64(), 5);
  EXPECT_TRUE(find(*c, msg::kAchievementReach));
  const auto entry = find(*c, msg::kHighscoreEntry);
  ASSERT_TRUE(entry);
  wire::Reader e(entry->payload);
  e.u32();
  EXPECT_EQ(e.string(), "Keeper");
  EXPECT_EQ(e.f64(), 300);
  const auto saved = find(*c, msg::kPlayerStorageWrite);
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->payload.find("level 3"), std::string::npos);
  const auto block = open_block(*c, 9);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->length, 5);
  // The explicit count of 5 keeps the leading zeros; without it the string would end at the first
  // one and be empty.
  EXPECT_EQ(block->bytes, std::string("\0\0abc", 5)) << "the bytes before the write are 0";
}

// The request spells the name in lower case and still finds Amelia. Beatrix then reconnects, so
// the friendship must come from the login and not from the earlier connection.
TEST_F(ServerFixture, FriendsAreToldWhenTheyComeAndGo) {
  start();
  auto a = account("Amelia");
  {
    auto b = account("Beatrix");
    wire::Bytes p;
    wire::Writer(p).string("amelia");
    b->send(msg::kFriendRequest, p);
    const auto reply = b->wait_for(msg::kFriendRequestReply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->payload[0], 1);
    EXPECT_TRUE(b->wait_for(msg::kFriendOnline)) << "Amelia is online already";
  }
  auto b = client();
  ASSERT_EQ(b->login("Beatrix", "secret1", kSalt), 0);
  EXPECT_TRUE(find(*b, msg::kFriend));
  a->send(msg::kLogout, {});
  EXPECT_TRUE(b->wait_for(msg::kFriendOffline));
}

// The id of the new session of type 4 that the player is moved into, or 0.
std::uint16_t create_session(TestClient& c, const std::string& tag) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(4);
  w.string(tag);
  c.send(msg::kSessionCreate, p);
  const auto changed = c.wait_for(msg::kSessionChanged);
  // The reply starts with the new session's id; 0 stands for no reply in time, so callers check
  // for it before joining.
  return changed ? wire::Reader(changed->payload).u16() : 0;
}

bool join_session(TestClient& c, std::uint16_t id) {
  wire::Bytes p;
  wire::Writer(p).u16(id);
  c.send(msg::kSessionJoin, p);
  return c.wait_for(msg::kSessionChanged).has_value();
}

TEST_F(ServerFixture, ASessionOfOnesOwnIsListedAndJoined) {
  start();
  auto a = client();
  auto b = client();
  ASSERT_EQ(a->login_guest("Host"), 0);
  ASSERT_EQ(b->login_guest("Guest"), 0);
  const std::uint16_t id = create_session(*a, "duel");
  EXPECT_NE(id, 0);
  ASSERT_TRUE(join_session(*b, id));
  const auto seen = a->wait_until(
      [](const Received& r) { return r.id == msg::kPlayerPresence && r.payload[0] == 2; });
  ASSERT_TRUE(seen);
  // The presence message names a slot, which the host's own player table turns into the guest's
  // id.
  EXPECT_EQ(a->players().get(static_cast<std::uint8_t>(seen->payload[1])), b->self());
}

void set_team_score(TestClient& c, std::uint8_t team, float score) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(team);
  w.f32(score);
  c.send(msg::kTeamScore, p);
}

// The score of the team in the next team score message of that team.
std::optional<float> score_told(TestClient& c, std::uint8_t team) {
  const auto r = c.wait_until([team](const Received& m) {
    // Payload bytes are chars, which may be signed: without the cast, team 200 would read as -56
    // and never match.
    return m.id == msg::kTeamScore && static_cast<std::uint8_t>(m.payload[0]) == team;
  });
  if (!r) return std::nullopt;
  wire::Reader rd(r->payload);
  rd.u8();
  return rd.f32();
}

TEST_F(ServerFixture, ANewcomerIsToldTheTeamScoresOfHisSession) {
  start();
  auto a = client();
  ASSERT_EQ(a->login_guest("Early"), 0);
  set_team_score(*a, 3, 42);
  // The setter is told his own score too; waiting for it makes sure the server has it before the
  // second player logs in.
  ASSERT_EQ(score_told(*a, 3), 42.0F);
  auto b = client();
  ASSERT_EQ(b->login_guest("Late"), 0);
  // The login may have read past the scores while looking for its reply, so the search starts
  // over.
  b->rewind();
  EXPECT_EQ(score_told(*b, 3), 42.0F) << "told at the login, in the main session";

  // In a session of its own, the scores are that session's: the main session's are zeroed.
  const std::uint16_t id = create_session(*a, "duel");
  ASSERT_NE(id, 0);
  EXPECT_EQ(score_told(*a, 3), 0.0F) << "the creator's view of the new session";
  set_team_score(*a, 1, 7);
  ASSERT_EQ(score_told(*a, 1), 7.0F);
  ASSERT_TRUE(join_session(*b, id));
  EXPECT_EQ(score_told(*b, 1), 7.0F);
  // There is no rewind since team 1's score was read, so team 3's zero has to come after it.
  EXPECT_EQ(score_told(*b, 3), 0.0F);
}

TEST_F(ServerFixture, GlobalVariablesLastAcrossARestart) {
  start();
  {
    auto a = client();
    ASSERT_EQ(a->login_guest("Setter"), 0);
    // Inline forms, and a number in the short form its sender's slot names.
    wire::Bytes p;
    wire::Writer text(p);
    text.u8(0);
    text.string("motd");
    text.string("hello");
    a->send(msg::kGlobalVariable, p);
    const Value level(12.5);
    const std::uint8_t type = wire::choose_send_type(level, 0.5);
    // A full double would make this the plain case; the test needs a shorter form that still gives
    // back exactly 12.5.
    ASSERT_NE(type, wire::send_type::kF64);
    wire::Bytes frame;
    // The definition ties slot 2 to the name and the type. It goes first, because the value
    // message below carries just the slot and the bare bytes.
    wire::append_name_slot_definition(frame, wire::VariableKind::global, 2, "level", type);
    a->send_raw(frame);
    p.clear();
    wire::Writer number(p);
    number.u8(2);
    wire::write_value_bytes(number, level, type);
    a->send(msg::kGlobalVariable, p);
    // Answered after both were taken in.
    ASSERT_EQ(a->has_account("Nobody"), 0);
  }
  restart();
  auto b = client();
  ASSERT_EQ(b->login_guest("Reader"), 0);
  b->rewind();
  std::map<std::string, Value> told;
  while (auto r = b->wait_for(msg::kGlobalVariable, milliseconds(0))) {
    wire::Reader rd(r->payload);
    const std::uint8_t first = rd.u8();
    // A first byte of 0 or 1 is followed by the name itself; from 2 on it is a slot, looked up
    // among the definitions this client has received.
    const std::string name =
        first <= 1 ? rd.string() : b->names().name(wire::VariableKind::global, first);
    told[name] = wire::read_value(rd, b->names().type(wire::VariableKind::global, first));
  }
  // Comparing the whole map also fails on a variable that nobody set.
  EXPECT_EQ(told, (std::map<std::string, Value>{{"level", Value(12.5)}, {"motd", Value("hello")}}));
}

}  // namespace
}  // namespace cf::server::test
