// What three players of a match receive, byte for byte, against a recording: the relay's slot
// choices (names inline at their first use, then through slots, the least recently used one
// taken over past 254) and every relayed form must stay as they are whatever the server does to
// gather its writes. Frames that depend on the clock (server time, pings, the countdown) are
// left out. To record anew, run the test with CF_RECORD_RELAY=1 and review the difference.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server_fixture.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/slots.h"
#include "service/wire/typed_value.h"
#include "service/wire/writer.h"
#include "test_paths.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
namespace send_type = wire::send_type;

std::filesystem::path recording() {
  return cf::test::source_dir() / "tests" / "server" / "data" / "relay_stream.txt";
}

// One line a frame: the id, then the payload in hex.
std::string transcript(const TestClient& c) {
  std::ostringstream out;
  for (const Received& r : c.log()) {
    if (r.id == msg::kServerTime || r.id == msg::kPing || r.id == msg::kPingSlow ||
        r.id == msg::kVsTime) {
      continue;
    }
    out << static_cast<int>(r.id) << ':';
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : r.payload) {
      const auto b = static_cast<std::uint8_t>(ch);
      out << kHex[b >> 4] << kHex[b & 15];
    }
    out << '\n';
  }
  return out.str();
}

struct RelayBytes : ServerFixture {
  void SetUp() override {
    ServerFixture::SetUp();
    settings_.min_players = 3;
    start();
    for (const char* name : {"Ann", "Ben", "Cid"}) {
      players.push_back(client());
      ASSERT_EQ(players.back()->login_guest(name), 0);
    }
  }
  // The sender's chat line, waited for by the others: all it sent before has been relayed.
  void settle(std::size_t sender) {
    const std::string mark = "mark " + std::to_string(marks++);
    wire::Bytes chat;
    wire::Writer w(chat);
    w.u32(7);
    w.string(mark);
    players[sender]->send(msg::kChat, chat);
    for (std::size_t i = 0; i < players.size(); ++i) {
      if (i == sender) continue;
      ASSERT_TRUE(players[i]->wait_until([&](const Received& r) {
        return r.id == msg::kChat && r.payload.find(mark) != std::string::npos;
      })) << mark;
    }
  }
  void send_element(std::size_t sender, std::uint8_t id, wire::Bytes head, std::uint8_t slot,
                    const wire::Bytes& value) {
    wire::Writer w(head);
    w.u8(slot);
    w.chars(value);
    players[sender]->send(id, head);
  }
  std::vector<std::unique_ptr<TestClient>> players;
  int marks = 0;
};

TEST_F(RelayBytes, WhatEachPlayerReceivesIsAsRecorded) {
  TestClient& ann = *players[0];
  TestClient& ben = *players[1];
  ann.set_variable("sprite", 3);
  for (auto& p : players) {
    p->set_variable("room", kLobbyRoom);
    // Each entrance is shown to all before the next.
    for (auto& other : players) {
      if (other != p) {
        ASSERT_TRUE(other->wait_for(msg::kPlayerPresence));
      }
    }
  }
  for (auto& p : players)
    ASSERT_TRUE(p->wait_for(msg::kVsBegin, std::chrono::seconds(10)));
  settle(0);

  // More names than slots from two senders, each used twice, then the oldest again: evictions
  // in the third player's slots.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 200; ++i)
      ann.set_variable("v" + std::to_string(i), i * 0.5 + round);
  }
  settle(0);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 100; ++i)
      ben.set_variable("w" + std::to_string(i), i + round);
  }
  settle(1);
  for (int i = 0; i < 30; ++i)
    ann.set_variable("v" + std::to_string(i), -i);
  settle(0);

  // Names through the sender's own slots, in several send types.
  wire::Bytes defs;
  wire::append_name_slot_definition(defs, wire::VariableKind::player, 2, "hp", send_type::kF32);
  wire::append_name_slot_definition(defs, wire::VariableKind::player, 3, "tag", send_type::kText);
  wire::append_name_slot_definition(defs, wire::VariableKind::player, 4, "lv",
                                    send_type::kSmallInteger | 70);
  wire::append_name_slot_definition(defs, wire::VariableKind::sync_body, 2, "hue", send_type::kF64);
  wire::append_name_slot_definition(defs, wire::VariableKind::instance, 2, "ammo", send_type::kF32);
  ben.send_raw(defs);
  for (int i = 0; i < 3; ++i) {
    wire::Bytes f32, text;
    wire::Writer(f32).f32(10.5f * static_cast<float>(i));
    wire::Writer tw(text);
    tw.u8(3);
    tw.chars("ab" + std::to_string(i));
    send_element(1, msg::kPlayerVariable, {}, 2, f32);
    send_element(1, msg::kPlayerVariable, {}, 3, text);
    send_element(1, msg::kPlayerVariable, {}, 4, {});
  }
  // Positions in two forms.
  for (int i = 0; i < 4; ++i) {
    wire::Bytes half;
    wire::Writer(half).u16(static_cast<std::uint16_t>(0x1000 + i));
    ben.send(246, half);
    wire::Bytes full;
    wire::Writer fw(full);
    fw.u8(static_cast<std::uint8_t>(i));
    fw.u8(2);
    fw.u8(3);
    fw.u8(4);
    ben.send(static_cast<std::uint8_t>(msg::kPositionFirst + 48), full);
  }
  // A one-time sync body with two variables (one inline, one through a slot), a full one, an
  // instance's variable and its movement, and a handover.
  for (int i = 0; i < 2; ++i) {
    wire::Bytes body;
    wire::Writer bw(body);
    bw.u8(2);  // flags: two variables, the short forms
    bw.u8(9);
    bw.u8(static_cast<std::uint8_t>(10 + i));
    bw.u8(11);
    bw.u8(12);
    bw.u8(1);
    bw.string("spin");
    bw.f64(1.25 * i);
    bw.u8(2);
    bw.f64(-3);
    ben.send(msg::kSyncOnetimeFirst, body);
    wire::Bytes full;
    wire::Writer uw(full);
    uw.u16(1001);
    uw.u8(0);  // no variables
    for (int k = 0; k < 4; ++k)
      uw.u8(static_cast<std::uint8_t>(k + i));
    ben.send(msg::kSyncFullFirst, full);
    wire::Bytes var;
    wire::Writer(var).u16(1001);
    wire::Bytes ammo;
    wire::Writer(ammo).f32(7.0f + static_cast<float>(i));
    send_element(1, msg::kInstanceVariable, var, 2, ammo);
    wire::Bytes move;
    wire::Writer mw(move);
    mw.u16(1001);
    mw.s32(100 + i);
    mw.s32(-200);
    mw.le(0x030201, 3);
    ben.send(msg::kInstance4d, move);
  }
  wire::Bytes handover;
  wire::Writer(handover).u16(1001);
  ben.send(msg::kHandover, handover);
  settle(1);

  // A peer message to one player alone, and a line of chat.
  wire::Bytes p2p;
  wire::Writer pw(p2p);
  pw.u8(players[2]->define_player(ann.self()));
  pw.u8(145);
  pw.u8(1);
  pw.u8(send_type::kF64);
  pw.f64(2.5);
  players[2]->send(msg::kP2p, p2p);
  settle(2);
  settle(0);

  std::string all;
  for (std::size_t i = 0; i < players.size(); ++i)
    all += "player " + std::to_string(i) + "\n" + transcript(*players[i]);
  if (std::getenv("CF_RECORD_RELAY")) {
    std::filesystem::create_directories(recording().parent_path());
    std::ofstream(recording(), std::ios::binary) << all;
    GTEST_SKIP() << "recorded " << recording();
  }
  std::ifstream in(recording(), std::ios::binary);
  ASSERT_TRUE(in) << recording();
  const std::string want((std::istreambuf_iterator<char>(in)), {});
  std::istringstream got_lines(all), want_lines(want);
  std::string got_line, want_line;
  for (int line = 1; std::getline(want_lines, want_line); ++line) {
    ASSERT_TRUE(std::getline(got_lines, got_line)) << "the stream ends early at line " << line;
    ASSERT_EQ(got_line, want_line) << "line " << line;
  }
  EXPECT_FALSE(std::getline(got_lines, got_line)) << "more frames than recorded: " << got_line;
}

}  // namespace
}  // namespace cf::server::test
