// Only moderators write the per-game store, kick and ban; anyone else is put right.
#include "server/host_commands.h"
#include "server_fixture.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
using std::chrono::milliseconds;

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
  return number ? std::to_string(static_cast<int>(rd.f64())) : rd.string();
}

TEST_F(ServerFixture, OnlyAModeratorWritesTheGameStore) {
  start();
  auto player = account("Player1");
  auto watcher = account("Watcher");
  player->send(msg::kGameStorageWrite, store_write("prices>price1", "1"));
  EXPECT_EQ(stored(*player, "prices>price1"), "100") << "the sender's copy is put right";
  EXPECT_FALSE(stored(*watcher, "prices>price1", milliseconds(2000)));

  EXPECT_FALSE(host_make_moderator(dir_, "Modder")) << "no such account yet";
  auto mod_first = client();
  mod_first->register_account("Modder", "secret1", "secret1", "mod@example.org");
  ASSERT_TRUE(host_make_moderator(dir_, "Modder"));
  auto mod = client();
  ASSERT_EQ(mod->login("Modder", "secret1", kSalt), 0);
  mod->send(msg::kGameStorageWrite, store_write("prices>price1", "42"));
  EXPECT_EQ(stored(*watcher, "prices>price1"), "42");
  restart();
  auto later = client();
  ASSERT_EQ(later->login_guest("Later"), 0);
  later->rewind();
  EXPECT_EQ(stored(*later, "prices>price1"), "42") << "kept, and never refilled over it";
}

TEST_F(ServerFixture, TheHostsStoreCommandReachesARunningServer) {
  start();
  auto c = account("Reader");
  host_store(dir_, "game", "status", "0");
  EXPECT_EQ(stored(*c, "game>status"), "0");
}

TEST_F(ServerFixture, AModeratorBansByIdEvenWhileThePlayerIsOffline) {
  start();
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
  w.u8(other->define_player(target));
  w.string("cheating");
  w.s32(3);
  other->send(msg::kAdminBan, ban);
  EXPECT_EQ(mod->has_account("Other"), other->self().value);
  {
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

}  // namespace
}  // namespace cf::server::test
