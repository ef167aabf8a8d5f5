/*
 * Checks the table that gives wire message ids their names and directions, and the layout of the
 * connect request. Names are looked up by id and direction together, since one id can mean
 * different things each way. The connect request is encoded to a whole frame and decoded from its
 * body.
 */
#include "service/wire/message_ids.h"

#include <gtest/gtest.h>

#include "service/wire/protocol.h"

namespace cf::wire {
namespace {

TEST(MessageIds, UnusedIdsAreNotSentByTheService) {
  for (const int id : {0, 13, 15, 36, 57, 59, 64, 67, 99, 102, 130, 139, 141, 146, 189}) {
    EXPECT_FALSE(sent_by_service(static_cast<std::uint8_t>(id))) << id;
  }
  for (const int id : {1, 2, 16, 100, 133, 138, 140, 190, 253, 254, 255}) {
    EXPECT_TRUE(sent_by_service(static_cast<std::uint8_t>(id))) << id;
  }
}

TEST(MessageIds, OneIdCanNameADifferentMessageEachWay) {
  EXPECT_EQ(message_name(255, Direction::out), "logout");
  EXPECT_EQ(message_name(255, Direction::in), "kicked");
  EXPECT_EQ(message_name(1, Direction::out), "connect_request");
  EXPECT_EQ(message_name(200, Direction::in), "position");
  EXPECT_EQ(message_name(143, Direction::in), "");
}

TEST(MessageIds, RowsDoNotOverlapWithinADirection) {
  for (int id = 0; id < 256; ++id) {
    int in = 0, out = 0;
    // A row that is neither in nor out counts on both sides, so it may not share an id with a row
    // of either direction.
    for (const auto& row : kMessages) {
      if (id < row.first || id > row.last) continue;
      in += row.direction != Direction::out;
      out += row.direction != Direction::in;
    }
    EXPECT_LE(in, 1) << id;
    EXPECT_LE(out, 1) << id;
  }
}

TEST(ConnectRequest, FortyNineBytesBehindAU16Length) {
  ConnectRequest request;
  request.game_id = 77;
  const Bytes frame = encode_connect_request(request);
  // Two length bytes, one id byte and 49 body bytes make 52. The length counts id and body, 1 + 49
  // = 50 = 0x32, low byte first.
  ASSERT_EQ(frame.size(), 52u);
  EXPECT_EQ(frame.substr(0, 3), Bytes("\x32\x00\x01", 3));
  const auto back = decode_connect_request(BytesView(frame).substr(3));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->version, 2.13);
  EXPECT_EQ(back->game_id, 77);
  EXPECT_EQ(back->ident, kDefaultClientIdent);
  EXPECT_EQ(static_cast<unsigned char>(frame[11]), 1);
}

}  // namespace
}  // namespace cf::wire
