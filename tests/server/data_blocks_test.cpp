// Data blocks are bounded: a player's in count and bytes, all of them together in bytes, and a
// guest's last for its login. A write past a bound stores nothing and closes its sender.
#include "server/data_blocks.h"
#include "server/schema.h"
#include "server_fixture.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;

void write_block(TestClient& c, std::int32_t id, std::size_t size) {
  wire::Bytes p;
  wire::Writer w(p);
  w.s32(id);
  w.s32(0);
  w.s32(static_cast<std::int32_t>(size));
  p.append(size, 'x');
  c.send(msg::kBdbClose, p);
}

// The stored length of the block, as its opening tells it.
std::int32_t block_length(TestClient& c, std::int32_t id) {
  const auto block = open_block(c, id);
  return block ? block->length : -1;
}

TEST_F(ServerFixture, APlayersBlocksAreBoundedInCountAndBytes) {
  allow_any_write_rate();
  start();
  // Each case writes new blocks from its own first id on, until one is past the bound.
  struct Case {
    const char* name;
    std::size_t size;
    std::int32_t first;
  };
  for (const Case& k : {Case{"Bytes", 600 << 10, 100}, Case{"Count", 1, 200}}) {
    SCOPED_TRACE(k.name);
    // A player owns at most 32 blocks and 2 MiB of them.
    const auto fit =
        static_cast<std::int32_t>(std::min(std::size_t{32}, (std::size_t{2} << 20) / k.size));
    auto c = account(k.name);
    for (std::int32_t id = k.first; id < k.first + fit; ++id)
      write_block(*c, id, k.size);
    ASSERT_EQ(c->has_account(k.name), c->self().value) << "every block within the bounds";
    write_block(*c, k.first + fit, k.size);
    EXPECT_EQ(c->has_account(k.name), -1) << "closed by the block past them";
    auto again = client();
    ASSERT_EQ(again->login(k.name, "secret1", kSalt), 0);
    EXPECT_EQ(block_length(*again, k.first + fit - 1), static_cast<std::int32_t>(k.size));
    EXPECT_EQ(block_length(*again, k.first + fit), 0) << "nothing of it is kept";
  }
}

TEST_F(ServerFixture, AGuestsBlocksLastForItsLogin) {
  start();
  auto reader = account("Reader");
  auto guest = client();
  ASSERT_EQ(guest->login_guest("Passing"), 0);
  write_block(*guest, 7, 500000);
  ASSERT_EQ(guest->has_account("Nobody"), 0) << "the block is stored";
  ASSERT_EQ(block_length(*reader, 7), 500000);
  guest->send(msg::kLogout, {});
  EXPECT_EQ(guest->has_account("Nobody"), 0);
  EXPECT_EQ(block_length(*reader, 7), 0);
}

class BlockStore : public DatabaseFixture {
 protected:
  static constexpr BlockLimits kSmall{120, 2, 100, 150};
};

std::vector<std::uint8_t> bytes(std::size_t n) {
  return std::vector<std::uint8_t>(n, 1);
}

TEST_F(BlockStore, AllBlocksTogetherAreBoundedAndAGuestsGoWithIt) {
  Database& db = *db_;
  apply_schema(db);
  const PlayerId a{1};
  const PlayerId b{2};
  const PlayerId guest{kFirstGuestId + 1};
  {
    DataBlocks blocks(db, kSmall);
    EXPECT_EQ(blocks.patch(1, 0, bytes(90), a), BlockWrite::stored);
    EXPECT_EQ(blocks.patch(1, 90, bytes(20), b), BlockWrite::player_full) << "a's block, a's bytes";
    EXPECT_EQ(blocks.patch(2, 0, bytes(70), b), BlockWrite::service_full);
    EXPECT_EQ(blocks.patch(2, 0, bytes(30), guest), BlockWrite::stored);
    EXPECT_EQ(blocks.patch(3, 0, bytes(40), b), BlockWrite::service_full);
    blocks.forget(guest);
    EXPECT_TRUE(blocks.read(2).empty());
    EXPECT_EQ(blocks.patch(3, 0, bytes(40), b), BlockWrite::stored);
    EXPECT_EQ(blocks.patch(4, 0, bytes(1), b), BlockWrite::stored);
    EXPECT_EQ(blocks.patch(5, 0, bytes(1), b), BlockWrite::too_many_blocks);
    EXPECT_EQ(blocks.read(5).size(), 0u);
    EXPECT_EQ(blocks.patch(6, 0, bytes(10), guest), BlockWrite::stored);
  }
  // A restart counts what is kept, and sweeps what guests left.
  DataBlocks blocks(db, kSmall);
  // A guest of this run is numbered above what earlier ones left, and keeps its block.
  const PlayerId newcomer{blocks.left_guests_below()};
  ASSERT_GT(newcomer.value, guest.value);
  EXPECT_EQ(blocks.patch(9, 0, bytes(1), newcomer), BlockWrite::stored);
  blocks.sweep_left_guests();
  EXPECT_TRUE(blocks.read(6).empty());
  EXPECT_EQ(blocks.read(9).size(), 1u);
  EXPECT_EQ(blocks.patch(7, 0, bytes(11), a), BlockWrite::player_full);
  EXPECT_EQ(blocks.patch(7, 0, bytes(10), a), BlockWrite::stored);
  EXPECT_EQ(blocks.patch(8, 0, bytes(10), guest), BlockWrite::service_full);
}

TEST_F(BlockStore, AWriteInsideABlockChangesItsBytesAloneAndOneOutsideGrowsIt) {
  apply_schema(*db_);
  DataBlocks blocks(*db_, kSmall);
  const auto text = [](const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end());
  };
  const auto of = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
  struct Step {
    std::int32_t block;
    std::size_t at;
    std::string bytes;
    std::size_t written;  // what the service writes for it
    std::string after;
  };
  const Step steps[] = {
      {1, 0, "abcdef", 6, "abcdef"},
      {1, 2, "XY", 2, "abXYef"},
      {1, 5, "ZZ", 7, "abXYeZZ"},
      {1, 9, "Q", 10, std::string("abXYeZZ\0\0Q", 10)},
      {1, 0, "", 0, std::string("abXYeZZ\0\0Q", 10)},
      {2, 1, "q", 2, std::string("\0q", 2)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after);
    EXPECT_EQ(blocks.bytes_written(s.block, s.at, s.bytes.size()), s.written);
    ASSERT_EQ(blocks.patch(s.block, s.at, of(s.bytes), PlayerId{1}), BlockWrite::stored);
    EXPECT_EQ(text(blocks.read(s.block)), s.after);
  }
}

TEST_F(BlockStore, AnOlderDataFolderKeepsItsBlocksInTheTotal) {
  Database& db = *db_;
  db.exec("CREATE TABLE blocks (block_id INTEGER PRIMARY KEY, bytes BLOB NOT NULL)");
  db.prepare("INSERT INTO blocks (block_id, bytes) VALUES (1, ?1)").bind_blob(1, bytes(120)).run();
  apply_schema(db);
  DataBlocks blocks(db, kSmall);
  EXPECT_EQ(blocks.read(1).size(), 120u);
  EXPECT_EQ(blocks.patch(2, 0, bytes(40), PlayerId{1}), BlockWrite::service_full);
  EXPECT_EQ(blocks.patch(2, 0, bytes(30), PlayerId{1}), BlockWrite::stored);
}

}  // namespace
}  // namespace cf::server::test
