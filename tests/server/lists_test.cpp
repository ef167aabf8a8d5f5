// What a player expects to last: statistics, achievements, highscores, friends, the per-player
// store and data blocks, across logins and restarts.
#include "server_fixture.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
using std::chrono::milliseconds;

std::optional<Received> find(TestClient& c, std::uint8_t id) {
  c.rewind();
  std::optional<Received> last;
  while (auto r = c.wait_for(id, milliseconds(0)))
    last = r;
  return last;
}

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
    ASSERT_TRUE(c->wait_for(msg::kBdbOpen));
    p.clear();
    wire::Writer bc(p);
    bc.s32(9);
    bc.s32(2);
    bc.s32(3);
    bc.chars("abc");
    c->send(msg::kBdbClose, p);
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
  wire::Bytes p;
  wire::Writer(p).s32(9);
  c->send(msg::kBdbOpen, p);
  const auto block = c->wait_for(msg::kBdbOpen);
  ASSERT_TRUE(block);
  wire::Reader br(block->payload);
  EXPECT_EQ(br.s32(), 9);
  EXPECT_EQ(br.s32(), 5);
  EXPECT_EQ(block->payload.substr(8), std::string("\0\0abc", 5))
      << "the bytes before the write are 0";
}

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

TEST_F(ServerFixture, ASessionOfOnesOwnIsListedAndJoined) {
  start();
  auto a = client();
  auto b = client();
  ASSERT_EQ(a->login_guest("Host"), 0);
  ASSERT_EQ(b->login_guest("Guest"), 0);
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(4);
  w.string("duel");
  a->send(msg::kSessionCreate, p);
  const auto changed = a->wait_for(msg::kSessionChanged);
  ASSERT_TRUE(changed);
  const std::uint16_t id = wire::Reader(changed->payload).u16();
  EXPECT_NE(id, 0);
  p.clear();
  wire::Writer(p).u16(id);
  b->send(msg::kSessionJoin, p);
  ASSERT_TRUE(b->wait_for(msg::kSessionChanged));
  const auto seen = a->wait_until(
      [](const Received& r) { return r.id == msg::kPlayerPresence && r.payload[0] == 2; });
  ASSERT_TRUE(seen);
  EXPECT_EQ(a->players().get(static_cast<std::uint8_t>(seen->payload[1])), b->self());
}

}  // namespace
}  // namespace cf::server::test
