// What one player may make the server hold: every bound refuses its sender, and whatever was
// taken is sent whole to a login or a newcomer, also after a restart and from a data folder
// written without the bounds.
#include <cmath>
#include <map>
#include <set>

#include "platform/base/value.h"
#include "server/database.h"
#include "server/element_codec.h"
#include "server/limits.h"
#include "server/schema.h"
#include "server_fixture.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/typed_value.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;
using std::chrono::milliseconds;

wire::Bytes element(const std::string& name, const Value& v) {
  wire::Bytes p;
  wire::Writer w(p);
  write_inline_element(w, name, v);
  return p;
}

// The inline elements of one message that arrived before the login reply, by name.
std::map<std::string, Value> greeting(const TestClient& c, std::uint8_t id) {
  std::map<std::string, Value> out;
  for (const Received& r : c.log()) {
    if (r.id == msg::kLoginReply) break;
    if (r.id != id) continue;
    wire::Reader rd(r.payload);
    const bool number = rd.u8() == 1;
    std::string name = rd.string();
    out[name] = number ? Value(rd.f64()) : Value(rd.string());
  }
  return out;
}

// Still served: a round trip comes back.
bool connected(TestClient& c) {
  return c.has_account("Nobody") == 0;
}

std::string numbered(int i, std::size_t length, char fill) {
  std::string s = std::to_string(i) + ":";
  s.resize(length, fill);
  return s;
}

TEST_F(ServerFixture, AGlobalPastItsBoundsClosesItsSenderAndALoginGetsAllTheRestAfterARestart) {
  allow_any_write_rate();
  start();
  struct Case {
    const char* what;
    std::string name;
    std::string text;
  };
  const Case refused[] = {
      {"a name past its bound", std::string(limits::kMaxVariableName + 1, 'n'), "v"},
      {"a text past its bound", "long", std::string(limits::kMaxVariableBytes + 1, 't')},
  };
  for (const Case& k : refused) {
    auto c = client();
    ASSERT_EQ(c->login_guest("Writer"), 0);
    c->send(msg::kGlobalVariable, element(k.name, k.text));
    EXPECT_TRUE(c->closed_within(TestClient::kArrives)) << k.what;
  }
  // Names and texts at their bounds fill what all the globals may hold.
  const std::size_t each = 2 * limits::kMaxVariableName + limits::kEntryOverhead;
  const int fit = static_cast<int>(limits::kMaxGlobalsBytes / each);
  auto filler = client();
  ASSERT_EQ(filler->login_guest("Filler"), 0);
  for (int i = 0; i <= fit; ++i) {
    filler->send(msg::kGlobalVariable, element(numbered(i, limits::kMaxVariableName, 'g'),
                                               std::string(limits::kMaxVariableBytes, 'v')));
  }
  EXPECT_TRUE(filler->closed_within(TestClient::kArrives)) << "the write past them";
  for (int round = 0; round < 2; ++round) {
    auto c = client();
    ASSERT_EQ(c->login_guest("Newcomer"), 0) << "round " << round;
    const auto globals = greeting(*c, msg::kGlobalVariable);
    EXPECT_EQ(globals.size(), static_cast<std::size_t>(fit)) << "round " << round;
    EXPECT_FALSE(globals.count(numbered(fit, limits::kMaxVariableName, 'g')));
    EXPECT_TRUE(connected(*c));
    c->close();
    restart();
  }
}

TEST_F(ServerFixture, ADataFolderFilledPastTheBoundsStillLetsLoginsIn) {
  start();
  const PlayerId hoarder = account("Hoarder")->self();
  server_.reset();
  // What a server without the bounds took: a third of the globals within them, and the rest
  // and one player's store each far past what one login may be sent.
  constexpr int kGlobals = 1024;
  const std::string text(limits::kMaxVariableBytes, 'v');
  std::set<std::string> within_bounds;
  {
    Database db(dir_ / "orvane.sqlite");
    apply_schema(db);
    db.exec("BEGIN");
    for (int i = 0; i < kGlobals; ++i) {
      const std::string name = numbered(i, i % 3 == 0 ? 100 : 8000, 'g');
      if (i % 3 == 0) within_bounds.insert(name);
      auto s =
          db.prepare("INSERT INTO globals (name, send_type, num, txt) VALUES (?1, 125, NULL, ?2)");
      s.bind(1, name).bind(2, text).run();
    }
    for (int i = 0; i < 1100; ++i) {
      auto s = db.prepare(
          "INSERT INTO player_store (player_id, key, num, txt) VALUES (?1, ?2, NULL, ?3)");
      s.bind(1, hoarder.value)
          .bind(2, numbered(1000 + i, 10, 'k'))
          .bind(3, std::string(limits::kMaxStoreValueBytes, 's'))
          .run();
    }
    db.exec("COMMIT");
  }
  start();
  auto guest = client();
  ASSERT_EQ(guest->login_guest("Newcomer"), 0);
  std::set<std::string> served;
  for (const auto& [name, value] : greeting(*guest, msg::kGlobalVariable))
    served.insert(name);
  EXPECT_TRUE(served == within_bounds) << served.size() << " served";
  auto c = client();
  ASSERT_EQ(c->login("Hoarder", "secret1", kSalt), 0);
  const std::size_t entry = 10 + limits::kMaxStoreValueBytes + limits::kEntryOverhead;
  EXPECT_EQ(greeting(*c, msg::kPlayerStorageWrite).size(), limits::kMaxPlayerStoreBytes / entry);
  EXPECT_TRUE(connected(*c));
}

TEST_F(ServerFixture, APlayersVariablesPastTheirBoundsCloseHimAndANewcomerSeesTheRest) {
  start();
  struct Case {
    const char* what;
    std::size_t name;
    std::size_t text;
    int fit;  // how many are taken before the one that closes the sender
  };
  const std::size_t each = 1000 + limits::kMaxVariableBytes + limits::kEntryOverhead;
  const Case cases[] = {
      {"a name past its bound", limits::kMaxVariableName + 1, 1, 0},
      {"what one player's variables hold", 1000, limits::kMaxVariableBytes,
       static_cast<int>(limits::kMaxPlayerVariablesBytes / each)},
  };
  for (const Case& k : cases) {
    auto viewer = client();
    ASSERT_EQ(viewer->login_guest("Viewer"), 0);
    auto c = client();
    ASSERT_EQ(c->login_guest("Publisher"), 0);
    c->set_variable("room", kLobbyRoom);  // seen from the menus
    for (int i = 0; i <= k.fit; ++i) {
      c->send(msg::kPlayerVariable, element(numbered(i, k.name, 'p'), std::string(k.text, 'v')));
    }
    EXPECT_TRUE(c->closed_within(TestClient::kArrives)) << k.what;
    auto newcomer = client();
    ASSERT_EQ(newcomer->login_guest("Newcomer"), 0);
    EXPECT_TRUE(connected(*newcomer)) << k.what;
    EXPECT_TRUE(connected(*viewer)) << k.what;
  }
}

TEST_F(ServerFixture, TheServersOwnXstormCountsAgainstNoneOfAPlayersVariables) {
  start();
  auto viewer = client();
  ASSERT_EQ(viewer->login_guest("Viewer"), 0);
  auto c = client();
  ASSERT_EQ(c->login_guest("Stormy"), 0);
  c->set_variable("xstorm", 2);  // out of the lobby, published by the server as it came
  c->set_variable("room", kLobbyRoom);
  const int own = static_cast<int>(limits::kMaxVariablesPerPlayer);
  for (int i = 1; i < own; ++i)
    c->set_variable("v" + std::to_string(i), i);
  c->set_variable("xstorm", 3);
  EXPECT_TRUE(connected(*c));
  EXPECT_TRUE(viewer->wait_until([&](const Received& r) {
    return r.id == msg::kPlayerVariable &&
           r.payload.find("v" + std::to_string(own - 1)) != std::string::npos;
  }));
}

TEST_F(ServerFixture, AStoreKeepsWhatALoginCanBeSentAndCountsItsKeysInCharacters) {
  allow_any_write_rate();
  start();
  struct Case {
    const char* what;
    std::string key_fill;  // one character
    std::size_t key_characters;
    std::size_t text;
    std::size_t fit;
  };
  const std::size_t big = 10 + limits::kMaxStoreValueBytes + limits::kEntryOverhead;
  const Case cases[] = {
      {"values fill the bytes", "k", 10, limits::kMaxStoreValueBytes,
       limits::kMaxPlayerStoreBytes / big},
      {"keys of two-byte characters fill the size", "\xC3\xA9", 1000, 0,
       limits::kPlayerStoreSizeLimit / 1000},
  };
  int n = 0;
  for (const Case& k : cases) {
    const std::string name = "Keeper" + std::to_string(n++);
    auto c = account(name);
    std::vector<std::string> keys;
    for (std::size_t i = 0; i <= k.fit; ++i) {
      std::string key = std::to_string(i) + ">";
      for (std::size_t characters = key.size(); characters < k.key_characters; ++characters)
        key += k.key_fill;
      keys.push_back(key);
      c->send(msg::kPlayerStorageWrite,
              element(key, k.text == 0 ? Value(1.0) : Value(std::string(k.text, 's'))));
    }
    ASSERT_TRUE(connected(*c)) << k.what;
    // Only the write past the bounds is answered, by what the store holds: nothing.
    std::vector<std::string> refused;
    for (const Received& r : c->log()) {
      if (r.id == msg::kPlayerStorageDelete) refused.push_back(wire::Reader(r.payload).string());
    }
    EXPECT_EQ(refused, std::vector<std::string>{keys.back()}) << k.what;
    c->close();
    auto again = client();
    ASSERT_EQ(again->login(name, "secret1", kSalt), 0) << k.what;
    EXPECT_EQ(greeting(*again, msg::kPlayerStorageWrite).size(), k.fit) << k.what;
  }
}

TEST_F(ServerFixture, NaNKeepsItsFormAcrossARestartAndALogin) {
  start();
  const double nan = std::nan("");
  {
    auto c = account("Oddity");
    c->send(msg::kGlobalVariable, element("odd", nan));
    c->send(msg::kPlayerStorageWrite, element("save>odd", nan));
    ASSERT_TRUE(connected(*c));
  }
  restart();
  auto c = client();
  ASSERT_EQ(c->login("Oddity", "secret1", kSalt), 0);
  for (const std::uint8_t id : {msg::kGlobalVariable, msg::kPlayerStorageWrite}) {
    const auto values = greeting(*c, id);
    ASSERT_EQ(values.size(), 1u) << int{id};
    const Value& v = values.begin()->second;
    EXPECT_TRUE(v.is_number() && std::isnan(v.number())) << int{id};
  }
}

TEST_F(ServerFixture, SlotNamesAreBoundedAndFewAreTakenBeforeALogin) {
  start();
  const auto definition = [](std::uint8_t slot, const std::string& name) {
    wire::Bytes p;
    wire::Writer w(p);
    w.u8(slot);
    w.string(name);
    w.u8(wire::send_type::kLongText);
    wire::Bytes frame;
    wire::append_frame(frame, msg::kNameSlotFirst + 2, p);
    return frame;
  };
  const std::string longest(wire::kMaxSlotName, 'n');
  {
    auto c = client();
    c->send_raw(definition(2, longest + "n"));
    EXPECT_TRUE(c->closed_within(TestClient::kArrives)) << "a name past 122 bytes";
  }
  {
    auto c = client();
    const std::size_t each = longest.size() + limits::kEntryOverhead;
    for (std::size_t i = 0; i * each <= limits::kMaxSlotNamesBeforeLogin; ++i)
      c->send_raw(definition(static_cast<std::uint8_t>(2 + i), longest));
    EXPECT_TRUE(c->closed_within(TestClient::kArrives)) << "definitions past what a login needs";
  }
  // A definition made before the login serves what follows it.
  auto c = client();
  c->send_raw(definition(2, "save>early"));
  ASSERT_EQ(c->register_account("Early", "secret1", "secret1", "early@example.org"), 1);
  ASSERT_EQ(c->login("Early", "secret1", kSalt), 0);
  c->send(msg::kPlayerStorageWrite, std::string("\x02\x01\x00x", 4));
  ASSERT_TRUE(connected(*c));
  c->close();
  auto again = client();
  ASSERT_EQ(again->login("Early", "secret1", kSalt), 0);
  EXPECT_EQ(greeting(*again, msg::kPlayerStorageWrite),
            (std::map<std::string, Value>{{"save>early", "x"}}));
}

}  // namespace
}  // namespace cf::server::test
