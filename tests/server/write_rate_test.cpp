// What a client's messages may make the server write to its data folder in a second: every
// message that writes counts, a data block by the bytes it makes the server write, and the
// sender past either bound is closed.
#include "server_fixture.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;

wire::Bytes framed(std::uint8_t id, const wire::Bytes& payload) {
  wire::Bytes out;
  wire::append_frame(out, id, payload);
  return out;
}

wire::Bytes store_value(const std::string& key) {
  wire::Bytes p;
  wire::Writer w(p);
  w.u8(1);
  w.string(key);
  w.f64(1);
  return p;
}

wire::Bytes text(const std::string& s) {
  wire::Bytes p;
  wire::Writer(p).string(s);
  return p;
}

wire::Bytes block_write(std::int32_t id, std::int32_t at, const std::string& bytes) {
  wire::Bytes p;
  wire::Writer w(p);
  w.s32(id);
  w.s32(at);
  w.s32(static_cast<std::int32_t>(bytes.size()));
  p.append(bytes);
  return p;
}

// Still served: a round trip comes back.
bool connected(TestClient& c) {
  return c.has_account("Nobody") == 0;
}

TEST_F(ServerFixture, EveryMessageThatWritesCountsAgainstTheWritesOfASecond) {
  settings_.writes_per_second = 1;
  start();
  struct Case {
    const char* what;
    std::uint8_t id;
    wire::Bytes payload;
  };
  wire::Bytes statistic;
  wire::Writer stat(statistic);
  stat.u32(1);
  stat.f64(3);
  wire::Bytes achievement;
  wire::Writer(achievement).u32(1);
  const Case cases[] = {
      {"a player store write", msg::kPlayerStorageWrite, store_value("save>best")},
      {"a player store delete", msg::kPlayerStorageDelete, text("save>best")},
      {"a game store write", msg::kGameStorageWrite, store_value("game>status")},
      {"a game store delete", msg::kGameStorageDelete, text("game>status")},
      {"a global", msg::kGlobalVariable, store_value("shared")},
      {"a statistic", msg::kStatistic, statistic},
      {"an achievement", msg::kAchievementReach, achievement},
      {"a friend request", msg::kFriendRequest, text("Someone")},
      {"a data block", msg::kBdbClose, block_write(5, 0, "b")},
      {"an unban", msg::kAdminUnban, text("Someone")},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto once = client();
    ASSERT_EQ(once->login_guest("Once" + std::to_string(n)), 0);
    once->send(k.id, k.payload);
    EXPECT_TRUE(connected(*once)) << "one write a second is within the bound";
    auto twice = client();
    ASSERT_EQ(twice->login_guest("Twice" + std::to_string(n++)), 0);
    twice->send_raw(framed(k.id, k.payload) + framed(k.id, k.payload));
    EXPECT_TRUE(twice->closed_within(TestClient::kArrives)) << "the second is past it";
  }
}

TEST_F(ServerFixture, ABlockCountsTheBytesItMakesTheServerWrite) {
  settings_.writes_per_second = 100;
  settings_.block_bytes_per_second = 100;
  start();
  auto writer = account("Patcher");
  // A new block is written whole; a write inside it writes its own bytes alone.
  wire::Bytes burst = framed(msg::kBdbClose, block_write(9, 0, std::string(90, 'a')));
  for (std::int32_t at = 0; at < 10; ++at)
    burst += framed(msg::kBdbClose, block_write(9, at, "p"));
  writer->send_raw(burst);
  ASSERT_TRUE(connected(*writer)) << "90 bytes and 10 patches of one";
  // Growing the block writes all of it again: 101 bytes, past the bound on its own.
  writer->send(msg::kBdbClose, block_write(9, 100, "g"));
  EXPECT_TRUE(writer->closed_within(TestClient::kArrives));

  auto reader = client();
  ASSERT_EQ(reader->login("Patcher", "secret1", kSalt), 0);
  const auto block = open_block(*reader, 9);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->length, 90) << "the write past the bound is not kept";
  EXPECT_EQ(block->bytes, std::string(10, 'p') + std::string(80, 'a'));
}

}  // namespace
}  // namespace cf::server::test
