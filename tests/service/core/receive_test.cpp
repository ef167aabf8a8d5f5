/*
 * Checks how the receive buffer is cut into frames and which of them reach a handler. The fixture
 * swaps the real handlers of two features for one that records id and payload, so a test can
 * compare the exact order of dispatches. sample_stream() mixes good and odd frames; it is run
 * whole, cut in two at each position and fed byte by byte, and must give the same record each
 * time.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "service/wire/message_ids.h"

namespace cf::service::test {
namespace {

// Records what reaches two feature handlers: every player variable (3) and position (190-253).
struct Receive : ClientFixture {
  std::vector<std::pair<int, std::string>> seen;
  void SetUp() override {
    ClientFixture::SetUp();
    const auto record = [this](std::uint8_t id, wire::Reader& r) {
      // Takes the whole payload, so the recorded text also shows where the frame was cut.
      seen.emplace_back(id, r.chars(r.remaining()));
    };
    client->messages.replace(wire::msg::kPlayerVariable, record);
    for (int id = wire::msg::kPositionFirst; id <= wire::msg::kPositionLast; ++id)
      client->messages.replace(static_cast<std::uint8_t>(id), record);
    start_connected();
  }
};

wire::Bytes sample_stream() {
  wire::Bytes s;
  s += frame(3, [](wire::Writer& w) { w.chars("abc"); });
  s.push_back('\0');                                                         // a frame of length 0
  // The id and 300 characters make 301 bytes. A prefix byte gives one bit to the continuation
  // flag, which leaves seven and a greatest length of 127.
  s += frame(200, [](wire::Writer& w) { w.chars(std::string(300, 'p')); });  // two-byte prefix
  s += frame(99, [](wire::Writer& w) { w.chars("zzzzzz"); });                // no handler
  s += frame(253);
  // An id needs two halves of four bytes, and this frame has four bytes in all.
  s += frame(24, [](wire::Writer& w) { w.u32(5); });  // too short for the two id halves
  s += frame(3);
  return s;
}

TEST_F(Receive, WholeFramesAreDispatchedInOrderAndOddFramesAreDroppedWithADebugLine) {
  receive(sample_stream());
  client->orv_step();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(3, std::string("abc")));
  EXPECT_EQ(seen[1].first, 200);
  EXPECT_EQ(seen[1].second.size(), 300u);
  EXPECT_EQ(seen[2], std::make_pair(253, std::string()));
  EXPECT_EQ(seen[3], std::make_pair(3, std::string()));
  EXPECT_TRUE(host.logged("Dropped a frame of length 0"));
  // The size counts the id byte as well: six characters and the id make 7.
  EXPECT_TRUE(host.logged("Unknown mid: 99; Size: 7"));
  EXPECT_TRUE(host.logged("Dropped a short frame: mid 24; Size: 5"));
  EXPECT_EQ(client->identity.player_id, PlayerId(0));  // the short frame changed nothing
}

TEST_F(Receive, UnknownIdIsSilentWhileErrorsAreHidden) {
  client->errors.orv_debug_hide_errors();
  receive(frame(99));
  client->orv_step();
  EXPECT_FALSE(host.logged("Unknown mid: 99; Size: 1"));
}

TEST_F(Receive, PartialFrameWaitsAndIsDispatchedOnceWhole) {
  const wire::Bytes f = frame(3, [](wire::Writer& w) { w.chars("xy"); });
  // The frame is four bytes long: prefix, id, x and y. The lone byte left over is a prefix whose
  // frame hasn't arrived.
  receive(f + f + f.substr(0, 1));
  client->orv_step();
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(host.logged("Bytes left: 1"));
  receive(f.substr(1));
  client->orv_step();
  EXPECT_EQ(seen.size(), 3u);
  // A further step without new bytes shows that the completed frame has left the buffer.
  client->orv_step();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Receive, AStreamCutAtEveryByteBoundaryGivesTheSameDispatches) {
  const wire::Bytes stream = sample_stream();
  receive(stream);
  client->orv_step();
  const auto whole = seen;
  // The stream is 327 bytes, so there are 328 cuts, counting those before the first byte and after
  // the last. One client serves them all, so a byte left over from one cut would spoil the next.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    seen.clear();
    receive(stream.substr(0, cut));
    client->orv_step();
    receive(stream.substr(cut));
    client->orv_step();
    EXPECT_EQ(seen, whole) << "cut at " << cut;
  }
  seen.clear();
  for (const char byte : stream) {
    receive(std::string(1, byte));
    client->orv_step();
  }
  EXPECT_EQ(seen, whole) << "one byte a step";
}

TEST_F(Receive, NothingIsParsedOrSentBeforeTheSettings) {
  // A new client has its own handlers, so the recorder from SetUp has to be put in again.
  make_client();
  client->messages.replace(wire::msg::kPlayerVariable,
                           [this](std::uint8_t id, wire::Reader&) { seen.emplace_back(id, ""); });
  client->orv_init(KindId(kController));
  seen.clear();
  windows.steps = 0;
  receive(frame(3));
  client->connection.send(100);
  client->orv_step();
  EXPECT_EQ(windows.steps, 1);
  EXPECT_TRUE(seen.empty());
  // The queued frame is two bytes, prefix and id, and it stays in the queue without settings.
  EXPECT_EQ(client->connection.waiting(), 2u);
  EXPECT_EQ(client->step_count(), 0u);
}

}  // namespace
}  // namespace cf::service::test
