// Real clients through a match and the relays: the lobby, the countdown, the match's own
// session, and what travels between its players.
#include <numeric>
#include <thread>

#include "server_fixture.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
using std::chrono::milliseconds;

// The player a presence message names, for the given kind.
std::optional<PlayerId> presence(TestClient& c, std::uint8_t kind,
                                 milliseconds timeout = TestClient::kArrives) {
  const auto r = c.wait_until(
      [kind](const Received& m) { return m.id == msg::kPlayerPresence && m.payload[0] == kind; },
      timeout);
  if (!r) return std::nullopt;
  return c.players().get(static_cast<std::uint8_t>(r->payload[1]));
}

PlayerId master(TestClient& c) {
  PlayerId last;
  for (const Received& r : c.log()) {
    if (r.id == msg::kMasterPlayer) last = c.players().get(static_cast<std::uint8_t>(r.payload[0]));
  }
  return last;
}

struct MatchFixture : ServerFixture {
  void SetUp() override {
    ServerFixture::SetUp();
    settings_.min_players = 2;
    start();
    a = client();
    b = client();
    ASSERT_EQ(a->login_guest("Ann"), 0);
    ASSERT_EQ(b->login_guest("Ben"), 0);
  }
  void enter_lobby() {
    a->set_variable("room", kLobbyRoom);
    ASSERT_EQ(presence(*b, 2), a->self()) << "a player in the menus sees the lobby";
    b->set_variable("room", kLobbyRoom);
    ASSERT_EQ(presence(*a, 2), b->self());
    ASSERT_TRUE(a->wait_for(msg::kVsBegin));
    ASSERT_TRUE(b->wait_for(msg::kVsBegin));
  }
  std::unique_ptr<TestClient> a, b;
};

TEST_F(MatchFixture, WaitingPlayersCountDownIntoAMatchOfTheirOwn) {
  a->set_variable("xstorm", -5000);
  a->set_variable("room", kLobbyRoom);
  ASSERT_EQ(presence(*b, 2), a->self());
  b->set_variable("room", kLobbyRoom);
  // Enough players: the versus time counts down from the setting, then the match begins.
  const auto time = a->wait_until(
      [](const Received& r) { return r.id == msg::kVsTime && wire::Reader(r.payload).s32() >= 0; });
  ASSERT_TRUE(time);
  ASSERT_TRUE(a->wait_for(msg::kVsBegin));
  ASSERT_TRUE(b->wait_for(msg::kVsBegin));
  EXPECT_EQ(master(*a), a->self());
  EXPECT_EQ(master(*b), a->self()) << "the first to enter is master for all";
  // The master's "xstorm" reached the other player with his presence.
  bool xstorm = false;
  for (const Received& r : b->log()) {
    if (r.id != msg::kPlayerVariable) continue;
    wire::Reader rd(r.payload);
    rd.u8();
    const std::uint8_t first = rd.u8();
    if (first == 1 && rd.string() == "xstorm") xstorm = rd.f64() == -5000;
  }
  EXPECT_TRUE(xstorm);

  // A newcomer in the menus sees neither of them, and nobody joins late.
  auto c = client();
  ASSERT_EQ(c->login_guest("Cid"), 0);
  c->set_variable("room", kLobbyRoom);
  EXPECT_FALSE(presence(*c, 2, milliseconds(1500)));
  EXPECT_FALSE(presence(*a, 2, milliseconds(200)));
  EXPECT_FALSE(c->wait_for(msg::kVsBegin, milliseconds(1500)));
}

TEST_F(MatchFixture, PlayersOfAMatchGetChatPositionsAndPeerMessagesFromTheRightSender) {
  enter_lobby();
  wire::Bytes chat;
  wire::Writer w(chat);
  w.u32(255);
  w.string("hello");
  a->send(msg::kChat, chat);
  const auto line = b->wait_for(msg::kChat);
  ASSERT_TRUE(line);
  wire::Reader rd(line->payload);
  EXPECT_EQ(b->players().get(rd.u8()), a->self()) << "the sender is the connection's player";
  EXPECT_EQ(rd.s32(), 255);
  EXPECT_EQ(rd.string(), "hello");

  // Team-only lines reach only the sender's team.
  a->set_variable("team", 1);
  b->set_variable("team", 2);
  wire::Bytes mode;
  wire::Writer(mode).u8(1);
  a->send(msg::kChatMode, mode);
  a->send(msg::kChat, chat);
  EXPECT_FALSE(b->wait_for(msg::kChat, milliseconds(300)));

  // A position: x 300 and y 200 as halves, relayed with the sender's slot.
  wire::Bytes pos;
  wire::Writer pw(pos);
  pw.u8(150);
  pw.u8(100);
  a->send(246, pos);
  const auto moved = b->wait_for(246);
  ASSERT_TRUE(moved);
  EXPECT_EQ(b->players().get(static_cast<std::uint8_t>(moved->payload[0])), a->self());
  EXPECT_EQ(moved->payload.substr(1), pos);

  // The kill credit to the other player.
  wire::Bytes p2p;
  wire::Writer p(p2p);
  p.u8(a->define_player(b->self()));
  p.u8(145);
  p.u8(0);
  a->send(msg::kP2p, p2p);
  const auto credit = b->wait_for(msg::kP2p);
  ASSERT_TRUE(credit);
  EXPECT_EQ(b->players().get(static_cast<std::uint8_t>(credit->payload[0])), a->self());
  EXPECT_EQ(static_cast<std::uint8_t>(credit->payload[1]), 145);
}

TEST_F(MatchFixture, ALoggedOutPlayerLeavesTheMatchAndANewcomerGetsThePresentState) {
  a->set_variable("sprite", 12);
  a->set_variable("room", kLobbyRoom);
  ASSERT_EQ(presence(*b, 2), a->self());
  // The newcomer got the variables that were published before he could see their player.
  bool sprite = false;
  for (const Received& r : b->log()) {
    if (r.id != msg::kPlayerVariable) continue;
    wire::Reader rd(r.payload);
    rd.u8();
    if (rd.u8() == 1 && rd.string() == "sprite") sprite = rd.f64() == 12;
  }
  EXPECT_TRUE(sprite);
  b->set_variable("room", kLobbyRoom);
  ASSERT_TRUE(b->wait_for(msg::kVsBegin));
  a->send(msg::kLogout, {});
  EXPECT_EQ(presence(*b, 1), a->self()) << "a logout is told at once, so the last one wins";
}

// Chat lines numbered from `first`, of 1000 bytes each.
wire::Bytes chat_lines(int first, int count) {
  wire::Bytes frames;
  for (int i = first; i < first + count; ++i) {
    wire::Bytes chat;
    wire::Writer w(chat);
    w.u32(static_cast<std::uint32_t>(i));
    w.string(std::string(1000, 'x'));
    wire::append_frame(frames, msg::kChat, chat);
  }
  return frames;
}

// The numbers of the chat lines received, checking that each came whole.
std::vector<int> line_numbers(const TestClient& c) {
  std::vector<int> numbers;
  for (const Received& r : c.log()) {
    if (r.id != msg::kChat) continue;
    wire::Reader rd(r.payload);
    rd.u8();
    numbers.push_back(rd.s32());
    EXPECT_EQ(rd.string().size(), 1000u);
  }
  return numbers;
}

TEST_F(MatchFixture, ASlowReceiverGetsEverythingInOrder) {
  enter_lobby();
  // More than the kernel's buffers hold while the other player does not read: the server's
  // writes to him go through in part, and the rest waits.
  constexpr int kSlow = 6000;
  a->send_raw(chat_lines(0, kSlow));
  ASSERT_TRUE(b->wait_until(
      [](const Received& r) {
        return r.id == msg::kChat && wire::Reader(r.payload.substr(1)).s32() == kSlow - 1;
      },
      milliseconds(10000)));
  std::vector<int> want(kSlow);
  std::iota(want.begin(), want.end(), 0);
  EXPECT_EQ(line_numbers(*b), want);
}

TEST_F(MatchFixture, AReceiverThatStopsReadingIsDroppedAloneAfterAnUnbrokenRun) {
  enter_lobby();
  // Far more than the kernel's buffers and the server's bound on waiting output hold.
  constexpr int kFlood = 12000;
  a->send_raw(chat_lines(0, kFlood));
  // He reads only once the other player has seen him go.
  EXPECT_EQ(presence(*a, 1, milliseconds(10000)), b->self());
  EXPECT_TRUE(b->closed_within(milliseconds(10000)));
  const std::vector<int> got = line_numbers(*b);
  ASSERT_FALSE(got.empty());
  EXPECT_LT(got.size(), std::size_t{kFlood}) << "the receiver is dropped once output piles up";
  for (std::size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(got[i], static_cast<int>(i)) << "lines arrive whole and in order";
  EXPECT_EQ(a->has_account("Nobody"), 0) << "the sender is still served";
}

TEST_F(ServerFixture, APassOverMoreReceiversThanOneBatchReachesEachOnceInOrder) {
  // Forty in the lobby, too few for a match: each line goes to more receivers than a flush
  // pass writes between two looks at what has arrived, so the passes are cut in parts and
  // lines arrive while one is under way. One receiver leaves in the middle of it.
  settings_.min_players = 64;
  start();
  constexpr int kPlayers = 40;
  constexpr int kLines = 30;
  std::vector<std::unique_ptr<TestClient>> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.push_back(client());
    ASSERT_EQ(players.back()->login_guest("p" + std::to_string(i)), 0);
    players.back()->set_variable("room", kLobbyRoom);
  }
  TestClient& sender = *players.front();
  int seen = 0;
  ASSERT_TRUE(sender.wait_until(
      [&](const Received& r) {
        return r.id == msg::kPlayerPresence && r.payload[0] == 2 && ++seen == kPlayers - 1;
      },
      TestClient::kArrives))
      << "the sender sees everyone in the lobby";
  constexpr std::size_t kLeaver = kPlayers / 2;
  for (int i = 0; i < kLines; ++i) {
    sender.send_raw(chat_lines(i, 1));
    if (i == kLines / 2) players[kLeaver]->close();
    std::this_thread::sleep_for(milliseconds(1));
  }
  std::vector<int> want(kLines);
  std::iota(want.begin(), want.end(), 0);
  for (std::size_t i = 1; i < players.size(); ++i) {
    if (i == kLeaver) continue;
    ASSERT_TRUE(players[i]->wait_until(
        [](const Received& r) {
          return r.id == msg::kChat && wire::Reader(r.payload.substr(1)).s32() == kLines - 1;
        },
        TestClient::kArrives))
        << "player " << i;
    EXPECT_EQ(line_numbers(*players[i]), want) << "player " << i;
  }
}

TEST_F(ServerFixture, AClientThatBreaksTheProtocolIsDroppedAlone) {
  start();
  auto bad = client();
  auto good = client();
  ASSERT_EQ(good->login_guest("Good"), 0);
  bad->send(99, "xyz");  // an id the client never sends
  EXPECT_TRUE(bad->closed_within(TestClient::kArrives));
  auto huge = client();
  huge->send_raw(std::string("\xFF\xFF\xFF\x7E", 4));  // a frame of 2^28 - 1 bytes
  EXPECT_TRUE(huge->closed_within(TestClient::kArrives));
  EXPECT_EQ(good->has_account("Nobody"), 0);
}

}  // namespace
}  // namespace cf::server::test
