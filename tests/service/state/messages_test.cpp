// Peer-to-peer values, data blocks, resources, updates and location.
#include <gtest/gtest.h>

#include "service/wire/typed_value.h"
#include "state_fixture.h"

namespace cf::service::test {
namespace {

// Each test starts logged in and with script 42 as the callback that open_block names for its
// block. The tests read what the client sends after step(), except where an action logs or answers
// at once.
struct Messages : StateFixture {
  void SetUp() override { start_logged_in(); }
  // Opens block 1 and has the service answer with `data`.
  void open_block(const wire::Bytes& data, bool lock = false) {
    // The open must come before frame 75, which is the reply to it: block number, size, then the
    // bytes.
    client->data_blocks.orv_bdb_open(1, lock, 42);
    receive(frame(75, [&](wire::Writer& w) {
      w.s32(1);
      w.s32(static_cast<std::int32_t>(data.size()));
      w.chars(data);
    }));
    step();
    // Takes the frames sent so far, so that a test's later sent_with(77) sees the close it caused
    // and nothing from the opening.
    sent();
  }
  DataBlocks& bdb() { return client->data_blocks; }
};

TEST_F(Messages, PeerToPeerCarriesOnlyItsOwnValuesAndAtMostSixteen) {
  sent();
  client->p2p.orv_p2p_send(1, PlayerId(9), {Value(2.5), Value("ok"), Value(3.0)});
  client->p2p.orv_p2p_send(145, PlayerId(9));
  // One value above the limit: the whole message is refused, not cut to 16, so two frames leave
  // for three calls.
  client->p2p.orv_p2p_send(2, PlayerId(9), std::vector<Value>(17, Value(1.0)));
  step();
  const auto p2p = sent_with(22);
  ASSERT_EQ(p2p.size(), 2u);
  // Byte 0, skipped here, names the target player; then come the message id and the number of
  // values, here 1 and 3. In the second message 145 is 0x91 and the count is 0.
  EXPECT_EQ(p2p[0].payload.substr(1, 2), wire::Bytes("\x01\x03", 2));
  EXPECT_EQ(p2p[1].payload.substr(1), wire::Bytes("\x91\x00", 2));
  EXPECT_EQ(dialog_texts().back(),
            "orv_p2p_send: A peer-to-peer message carries at most 16 values.");

  client->callbacks.orv_script_set_p2p(44);
  // The fields are the sender's slot, the message id and a count of 0, so the callback gets two
  // arguments and no more.
  receive(frame(22, [](wire::Writer& w) {
    w.u8(0);
    w.u8(145);
    w.u8(0);
  }));
  step();
  ASSERT_EQ(calls_of(44).size(), 1u);
  EXPECT_EQ(calls_of(44)[0].size(), 2u) << "the id and the sender, no values";
}

TEST_F(Messages, AReceivedPeerToPeerMessageLogsEachValueWithItsType) {
  // Binds slot 5 to player 9. The frame below says 5, while the log must name 9.
  player_arrives(5, 9, "Ada");
  client->errors.orv_debug_enable();
  engine->log().clear();
  receive(frame(22, [](wire::Writer& w) {
    w.u8(5);
    w.u8(1);
    w.u8(2);
    // This byte is type and value in one, so the next byte is already the type of the second
    // value. The log prints the raw type byte, hence "Type 195 => 3".
    w.u8(195);  // the small integer 3
    w.u8(122);  // a text of two bytes
    w.chars("ok");
  }));
  step();
  const auto& lines = engine->log().lines();
  const auto first = std::find(lines.begin(), lines.end(), "P2p from 9, 2arguments");
  // The heading and two value lines must exist before first + 3 may be formed below.
  ASSERT_GE(lines.end() - first, 3);
  EXPECT_EQ(std::vector<std::string>(first + 1, first + 3),
            (std::vector<std::string>{"Type 195 => 3", "Type 122 => ok"}));
}

TEST_F(Messages, ABlockSendsBackOnlyItsChangedRange) {
  open_block(wire::Bytes(20, '\0'));
  // One byte more than was received; the test on closed blocks shows it as a zero after the data.
  EXPECT_EQ(bdb().orv_bdb_size(1), 21u);
  bdb().orv_bdb_seek(1, 10);
  bdb().orv_bdb_write_real(1, bdb::kU32, 7);
  bdb().orv_bdb_seek(1, 2);
  bdb().orv_bdb_write_real(1, bdb::kU8, 1);
  bdb().orv_bdb_seek(1, 5);
  bdb().orv_bdb_write_real(1, bdb::kU8, 0);  // the same value: no change
  bdb().orv_bdb_close(1);
  step();
  const auto closes = sent_with(77);
  ASSERT_EQ(closes.size(), 1u);
  wire::Reader r(closes[0].payload);
  EXPECT_EQ(r.s32(), 1);
  // Start 2 and length 12 cover bytes 2 to 13, from the u8 at 2 to the last byte of the u32 at 10.
  // All four bytes of the 7 count although three of them stay zero, and the untouched bytes in
  // between travel along.
  EXPECT_EQ(r.s32(), 2);
  EXPECT_EQ(r.s32(), 12);
  EXPECT_EQ(r.remaining(), 12u);
  EXPECT_EQ(calls_of(42).size(), 1u) << "the open callback ran";
}

TEST_F(Messages, AClosedRangeLargerThanTheSendBufferSaysTheBufferGrows) {
  const auto close_changed = [&](std::uint8_t value) {
    engine->log().clear();
    bdb().orv_bdb_seek(1, 0);
    // Each write moves the position on by one, so the loop fills bytes 0 to 4999.
    for (int i = 0; i < 5000; ++i)
      bdb().orv_bdb_write_real(1, bdb::kU8, value);
    bdb().orv_bdb_close(1);
    // Returned as a copy, so the first result outlives the clear() of the second call. No step()
    // is needed: the close logs these lines itself.
    return engine->log().lines();
  };
  open_block(wire::Bytes(5000, '\0'));
  const auto first = close_changed(1);
  const auto grows =
      std::find(first.begin(), first.end(), "Resizing send buffer to fit 5000 more bytes");
  ASSERT_NE(grows, first.end());
  ASSERT_NE(grows + 1, first.end());
  // 5012 is the 5000 changed bytes plus three s32 fields of four bytes: block number, start and
  // length.
  EXPECT_EQ(*(grows + 1), "Sending bytes: 5012");
  open_block(wire::Bytes(5000, '\0'));
  const auto second = close_changed(2);
  EXPECT_EQ(std::count(second.begin(), second.end(), "Resizing send buffer to fit 5000 more bytes"),
            0)
      << "the buffer has grown already";
  EXPECT_EQ(std::count(second.begin(), second.end(), "Sending bytes: 5012"), 1);
}

TEST_F(Messages, ANumberWrittenOverItsOwnNarrowerFormIsNoChange) {
  open_block(wire::Bytes(8, '\0'));
  // Over zeros 7.3 is a real change, so this first close does send a frame.
  bdb().orv_bdb_write_real(1, bdb::kF32, 7.3);
  bdb().orv_bdb_close(1);
  step();
  ASSERT_EQ(sent_with(77).size(), 1u);
  open_block(wire::Bytes("\x9a\x99\xe9\x40\x00", 5));  // the f32 nearest to 7.3
  engine->log().clear();
  // The stored f32 reads back as about 7.30000019. An exact comparison with the double 7.3 would
  // call that a change and send the block for nothing.
  bdb().orv_bdb_write_real(1, bdb::kF32, 7.3);
  bdb().orv_bdb_close(1);
  step();
  EXPECT_TRUE(sent_with(77).empty()) << "read back, 7.3 differs by less than the game tells apart";
  const auto& lines = engine->log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Closing BDB 1"), lines.end())
      << "logged also outside debug mode";
}

TEST_F(Messages, AnUnchangedLockedBlockOnlyReleasesItsLock) {
  open_block("abc", true);
  receive(frame(76, [](wire::Writer& w) {
    w.s32(1);
    w.u8(1);
  }));
  step();
  bdb().orv_bdb_close(1);
  step();
  const auto closes = sent_with(77);
  ASSERT_EQ(closes.size(), 1u);
  // Block 1, then -1 where a changed block has its start, and no length or bytes. A block opened
  // without the lock sends nothing at all when unchanged.
  EXPECT_EQ(closes[0].payload, wire::Bytes("\x01\x00\x00\x00\xff\xff\xff\xff", 8));
}

TEST_F(Messages, ReadsStayWithinTheBlock) {
  open_block(wire::Bytes("\x3c\x00\x00\x00\x00", 5));
  EXPECT_EQ(bdb().orv_bdb_read_hex(1, 1), "3C");
  bdb().orv_bdb_seek(1, 1);
  // Four bytes from position 1 end at 5, exactly the end of the received bytes, so the read
  // succeeds and moves the position.
  bdb().orv_bdb_read_real(1, bdb::kS32);
  EXPECT_EQ(bdb().orv_bdb_tell(1), 5u) << "a read within the received bytes";
  bdb().orv_bdb_seek(1, 2);
  // Bytes 2 to 5 would take in the extra byte behind the data. The refused read answers 0, which
  // zero bytes would give too; the position staying at 2 is what proves the refusal.
  EXPECT_EQ(bdb().orv_bdb_read_real(1, bdb::kS32), 0);
  EXPECT_EQ(bdb().orv_bdb_tell(1), 2u);
  bdb().orv_bdb_seek(1, 0);
  EXPECT_EQ(bdb().orv_bdb_read_string(1), "") << "a length of 60 runs past the end";
  EXPECT_EQ(bdb().orv_bdb_tell(1), 0u);
  bdb().orv_bdb_seek(1, 0);
  // An odd last digit becomes the high half of its byte, with 0 below: "3c3" is stored as 3C 30.
  bdb().orv_bdb_write_hex(1, "3c3");
  bdb().orv_bdb_seek(1, 0);
  EXPECT_EQ(bdb().orv_bdb_read_hex(1, 2), "3C30");
  bdb().orv_bdb_seek(1, 0);
  bdb().orv_bdb_write(1, bdb::kString, "hi");
  bdb().orv_bdb_seek(1, 0);
  EXPECT_EQ(bdb().orv_bdb_read(1, bdb::kString), Value("hi"));
  EXPECT_THROW(bdb().orv_bdb_read_real(1, 999), FatalGameError);
}

TEST_F(Messages, ClosedBlocksComplainAndOpenBlocksCannotOpenTwice) {
  open_block("ab");
  bdb().orv_bdb_close(1);
  // Using a closed block shows a dialog and lets the script go on, whereas a second open or an
  // unknown value type throws.
  bdb().orv_bdb_tell(1);
  EXPECT_EQ(dialog_texts().back(), "Binary Data Block: Trying to access a closed block.");
  bdb().orv_bdb_open(1, false, 42);
  EXPECT_EQ(bdb().block(1)->bytes, wire::Bytes("ab\0", 3)) << "kept until the reply";
  // A size of -1 comes without bytes, and the block still counts as open afterwards: the next open
  // throws.
  receive(frame(75, [](wire::Writer& w) {
    w.s32(1);
    w.s32(-1);
  }));
  step();
  EXPECT_THROW(bdb().orv_bdb_open(1, false, 42), FatalGameError);
  // Block 2 has not been opened in this test, so this is not the double open again; what differs
  // from the calls that succeed is the callback number 77.
  EXPECT_THROW(bdb().orv_bdb_open(2, false, 77), FatalGameError);
}

TEST_F(Messages, UpdatesLocationResourcesAndDataUpdates) {
  // Until the service has answered, the check gives -1, distinct from the 1 expected below.
  EXPECT_EQ(client->updates.orv_update_check(), -1);
  receive(frame(65));
  receive(frame(132, [](wire::Writer& w) {
    w.u32(276);
    w.string("DE");
    w.string("Germany");
    w.string("de");
  }));
  receive(frame(20, [](wire::Writer& w) { w.u8(1); }));
  step();
  EXPECT_EQ(client->updates.orv_update_check(), 1);
  EXPECT_EQ(client->location.orv_location_countryname(), "Germany");
  EXPECT_EQ(client->location.orv_location_isonum(), 276);
  step();
  // Frame 20 from the service is followed by frames of the same id from the client, one for each
  // kind in the catalog.
  EXPECT_EQ(sent_with(20).size(), catalog.kinds.size()) << "one name per kind";
  const auto a = client->sending.orv_optimize_request_data_update(1, 2, "x");
  // Equal arguments still make a request of their own with its own positive id; the two are not
  // merged.
  const auto b = client->sending.orv_optimize_request_data_update(1, 2, "x");
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_THROW(client->updates.orv_update_start(), FatalGameError);
  EXPECT_EQ(dialog_texts().back(),
            "orv_update_start is not supported in the Networking API version of Orvane Server :(");
  client->updates.orv_update_apply();
  // Applying an update asks the engine to end the game, while starting one throws.
  EXPECT_EQ(engine->exit_requested(), Engine::Exit::End);
}

}  // namespace
}  // namespace cf::service::test
