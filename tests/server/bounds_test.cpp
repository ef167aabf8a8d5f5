// What one player may make the server hold: every bound refuses its sender, and whatever was
// taken is sent whole to a login or a newcomer, also after a restart and from a data folder
// written without the bounds.
#include <fmt/core.h>

#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <thread>

#include "platform/base/value.h"
#include "server/database.h"
#include "server/descriptor_budget.h"
#include "server/element_codec.h"
#include "server/schema.h"
#include "server_fixture.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"
#include "service/wire/reader.h"
#include "service/wire/typed_value.h"
#include "service/wire/writer.h"

namespace cf::server::test {
namespace {

namespace msg = wire::msg;

// The bounds as the protocol notes give them, written out here: inputs made from the server's
// own constants would follow a bound raised by mistake.
constexpr std::size_t kVariableBytes = 1024;  // a variable's name, and its text
constexpr std::size_t kEntry = 16;            // what a kept entry counts besides name and text
constexpr std::size_t kGlobalsBytes = std::size_t{512} << 10;
constexpr std::size_t kPlayerVariablesBytes = 8192;
constexpr int kPlayerVariables = 256;
constexpr std::size_t kStoreValue = 4096;
constexpr std::size_t kPlayerStoreBytes = std::size_t{256} << 10;
constexpr std::size_t kPlayerStoreKeyCharacters = 16384;
constexpr std::size_t kSlotName = 122;
constexpr std::size_t kSlotNamesBeforeLogin = 4096;

// What the server prints meanwhile. It prints why it closes a connection before it closes it,
// so the line is there as soon as the close is seen. The test's own reports go the same way:
// read it before anything is checked.
class ServerLog {
 public:
  ServerLog() { ::testing::internal::CaptureStdout(); }
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;
  ~ServerLog() { text(); }
  const std::string& text() {
    if (!read_) text_ = ::testing::internal::GetCapturedStdout();
    read_ = true;
    return text_;
  }
  bool has(std::string_view line) { return text().find(line) != std::string::npos; }

 private:
  std::string text_;
  bool read_ = false;
};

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

// Still served: a round trip comes back. Its question follows what was sent before it, so a
// connection closed for that is seen closed at once.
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
      {"a name past its bound", std::string(kVariableBytes + 1, 'n'), "v"},
      {"a text past its bound", "long", std::string(kVariableBytes + 1, 't')},
  };
  for (const Case& k : refused) {
    SCOPED_TRACE(k.what);
    auto c = client();
    ASSERT_EQ(c->login_guest("Writer"), 0);
    ServerLog log;
    c->send(msg::kGlobalVariable, element(k.name, k.text));
    const bool served = connected(*c);
    log.text();
    EXPECT_FALSE(served);
    EXPECT_TRUE(
        log.has(fmt::format("wrote past the bounds of the global variables: a name of {} "
                            "bytes and a text of {} bytes",
                            k.name.size(), k.text.size())))
        << log.text();
    EXPECT_TRUE(log.has(fmt::format("broke the protocol with message {}", msg::kGlobalVariable)));
  }
  // Names and texts at their bounds fill what all the globals may hold.
  const std::size_t each = 2 * kVariableBytes + kEntry;
  const int fit = static_cast<int>(kGlobalsBytes / each);
  auto filler = client();
  ASSERT_EQ(filler->login_guest("Filler"), 0);
  {
    ServerLog log;
    for (int i = 0; i <= fit; ++i) {
      filler->send(msg::kGlobalVariable,
                   element(numbered(i, kVariableBytes, 'g'), std::string(kVariableBytes, 'v')));
    }
    const bool served = connected(*filler);
    log.text();
    EXPECT_FALSE(served) << "the write past them";
    EXPECT_TRUE(log.has("wrote past the bounds of the global variables")) << log.text();
  }
  for (int round = 0; round < 2; ++round) {
    auto c = client();
    ASSERT_EQ(c->login_guest("Newcomer"), 0) << "round " << round;
    const auto globals = greeting(*c, msg::kGlobalVariable);
    EXPECT_EQ(globals.size(), static_cast<std::size_t>(fit)) << "round " << round;
    EXPECT_FALSE(globals.count(numbered(fit, kVariableBytes, 'g')));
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
  const std::string text(kVariableBytes, 'v');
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
          .bind(3, std::string(kStoreValue, 's'))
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
  const std::size_t entry = 10 + kStoreValue + kEntry;
  EXPECT_EQ(greeting(*c, msg::kPlayerStorageWrite).size(), kPlayerStoreBytes / entry);
  EXPECT_TRUE(connected(*c));
}

TEST_F(ServerFixture, APlayersVariablesPastTheirBoundsCloseHimAndANewcomerSeesTheRest) {
  start();
  struct Case {
    const char* what;
    std::size_t name;
    std::size_t text;  // 0 for a number
    int fit;           // how many are taken before the one that closes the sender
    const char* why;   // what the server's log says of the close
  };
  const std::size_t each = 1000 + kVariableBytes + kEntry;
  const std::string past = "published past the bounds of a player's variables";
  const std::string broke = fmt::format("broke the protocol with message {}", msg::kPlayerVariable);
  const Case cases[] = {
      {"a name past its bound", kVariableBytes + 1, 1, 0, broke.c_str()},
      {"what one player's variables hold", 1000, kVariableBytes,
       static_cast<int>(kPlayerVariablesBytes / each), past.c_str()},
      {"how many one player has, \"room\" among them", 8, 0, kPlayerVariables - 1, past.c_str()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto viewer = client();
    ASSERT_EQ(viewer->login_guest("Viewer"), 0);
    auto c = client();
    ASSERT_EQ(c->login_guest("Publisher"), 0);
    c->set_variable("room", kLobbyRoom);  // seen from the menus
    const auto variable = [&](int i) {
      return element(numbered(i, k.name, 'p'),
                     k.text == 0 ? Value(1.0) : Value(std::string(k.text, 'v')));
    };
    for (int i = 0; i < k.fit; ++i)
      c->send(msg::kPlayerVariable, variable(i));
    ASSERT_TRUE(connected(*c)) << "all within the bounds";
    ServerLog log;
    c->send(msg::kPlayerVariable, variable(k.fit));
    const bool served = connected(*c);
    log.text();
    EXPECT_FALSE(served) << "the one past them";
    EXPECT_TRUE(log.has(k.why)) << log.text();
    EXPECT_FALSE(log.has("sent a frame of length"));
    auto newcomer = client();
    ASSERT_EQ(newcomer->login_guest("Newcomer"), 0);
    EXPECT_TRUE(connected(*newcomer));
    EXPECT_TRUE(connected(*viewer));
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
  const int own = kPlayerVariables;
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
  const std::size_t big = 10 + kStoreValue + kEntry;
  const Case cases[] = {
      {"values fill the bytes", "k", 10, kStoreValue, kPlayerStoreBytes / big},
      {"keys of two-byte characters fill the size", "\xC3\xA9", 1000, 0,
       kPlayerStoreKeyCharacters / 1000},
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
    wire::Bytes kills;
    wire::Writer w(kills);
    w.u32(1);
    w.f64(nan);
    c->send(msg::kStatistic, kills);
    ASSERT_TRUE(connected(*c));
    // A NaN is no score: added or in place of the player's entry, it leaves the list as it was,
    // and the sender is served on.
    c->send_raw(submission(5) + submission(nan) + submission(nan, 1));
    EXPECT_TRUE(connected(*c)) << "the highscore";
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
  c->rewind();
  const auto kills = c->wait_for(msg::kStatistic);
  ASSERT_TRUE(kills);
  wire::Reader rd(kills->payload);
  EXPECT_EQ(rd.u32(), 1u);
  EXPECT_TRUE(std::isnan(rd.f64())) << "the statistic";
  c->rewind();
  const auto entry = c->wait_for(msg::kHighscoreEntry);
  ASSERT_TRUE(entry);
  wire::Reader he(entry->payload);
  EXPECT_EQ(he.u32(), 1u);
  EXPECT_EQ(he.string(), "Oddity");
  EXPECT_EQ(he.f64(), 5.0) << "the highscore";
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
  const std::string longest(kSlotName, 'n');
  const std::string broke =
      fmt::format("broke the protocol with message {}", msg::kNameSlotFirst + 2);
  {
    auto c = client();
    ServerLog log;
    c->send_raw(definition(2, longest + "n"));
    const bool served = connected(*c);
    log.text();
    EXPECT_FALSE(served) << "a name past 122 bytes";
    EXPECT_TRUE(log.has(broke)) << log.text();
  }
  {
    // Each counts its name and 16 bytes: so many fit, and the next one closes the sender.
    const std::size_t fit = kSlotNamesBeforeLogin / (kSlotName + kEntry);
    auto c = client();
    for (std::size_t i = 0; i < fit; ++i)
      c->send_raw(definition(static_cast<std::uint8_t>(2 + i), longest));
    ASSERT_TRUE(connected(*c)) << "definitions within what a login needs";
    ServerLog log;
    c->send_raw(definition(static_cast<std::uint8_t>(2 + fit), longest));
    const bool served = connected(*c);
    log.text();
    EXPECT_FALSE(served) << "definitions past what a login needs";
    EXPECT_TRUE(log.has(broke)) << log.text();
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

#ifndef _WIN32
// The crowd holds hundreds of raw sockets, polled together.
// Guests in the lobby, each at its 8 KiB of player variables. What they are sent (each of them
// sees all the others) is read by a thread of their own and thrown away; like a game, they are
// heard from at every ping interval, so that however long a sanitized build takes, none goes
// silent.
class Crowd {
 public:
  Crowd(std::uint16_t port, int n) {
    for (int i = 0; i < n; ++i) {
      const int fd = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      // Fewer than a quarter of the connections from each address.
      inet_pton(AF_INET, i % 2 == 0 ? "127.0.0.2" : "127.0.0.3", &a.sin_addr);
      EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
      a.sin_port = htons(port);
      inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
      EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
      wire::Bytes out = wire::encode_connect_request(wire::ConnectRequest{});
      wire::Bytes login;
      wire::Writer w(login);
      w.u8(0);
      w.string("Crowd" + std::to_string(i));
      wire::append_frame(out, msg::kLogin, login);
      // 8 of 1,018 bytes each, counted as the bound counts them.
      for (int v = 0; v < 8; ++v)
        wire::append_frame(out, msg::kPlayerVariable,
                           element("v" + std::to_string(v), std::string(1000, 'c')));
      wire::append_frame(out, msg::kPlayerVariable, element("room", kLobbyRoom));
      EXPECT_EQ(write(fd, out.data(), out.size()), static_cast<ssize_t>(out.size()));
      fds_.push_back(fd);
    }
    reader_ = std::thread([this] { read(); });
  }
  ~Crowd() {
    done_ = true;
    reader_.join();
    for (const int fd : fds_)
      close(fd);
  }
  // Lets one of them publish a variable.
  void publish(int i, const std::string& name, double value) {
    wire::Bytes out;
    wire::append_frame(out, msg::kPlayerVariable, element(name, value));
    EXPECT_EQ(write(fds_[static_cast<std::size_t>(i)], out.data(), out.size()),
              static_cast<ssize_t>(out.size()));
  }
  int closed() const { return closed_; }

 private:
  void read() {
    std::vector<pollfd> polled;
    for (const int fd : fds_)
      polled.push_back({fd, POLLIN, 0});
    std::vector<char> bytes(1 << 16);
    const std::array<char, 2> ping_reply{2, 100};
    auto heard = std::chrono::steady_clock::now();
    while (!done_) {
      if (std::chrono::steady_clock::now() - heard >= std::chrono::seconds(5)) {
        heard = std::chrono::steady_clock::now();
        for (const pollfd& p : polled) {
          if (p.fd >= 0) send(p.fd, ping_reply.data(), ping_reply.size(), MSG_DONTWAIT);
        }
      }
      if (poll(polled.data(), polled.size(), 20) <= 0) continue;
      for (pollfd& p : polled) {
        if (p.fd < 0 || p.revents == 0) continue;
        if (recv(p.fd, bytes.data(), bytes.size(), MSG_DONTWAIT) == 0) {
          ++closed_;
          p.fd = -1;
        }
      }
    }
  }

  std::vector<int> fds_;
  std::thread reader_;
  std::atomic<bool> done_ = false;
  std::atomic<int> closed_ = 0;
};

TEST_F(ServerFixture, ANewcomerToALobbyFullerThanItsOutputBoundIsShownEveryoneAsItReads) {
  // The crowd and the server's side of it hold over a thousand descriptors in this process.
  raise_descriptor_limit();
  settings_.min_players = 1000;  // the lobby stays whole, no match starts
  start();
  // 540 guests at 8 KiB: more than the 4 MiB that may wait for a client. Each of them is sent
  // all the others too, some 2 GB in all, which takes a sanitized build far longer.
  constexpr int kGuests = 540;
  constexpr auto kPatience = std::chrono::minutes(5);
  auto watcher = client();
  ASSERT_EQ(watcher->login_guest("Watcher"), 0);
  Crowd crowd(server_->port(), kGuests);
  // The menus see the lobby: once the watcher has seen them all, they are all there.
  int present = 0;
  ASSERT_TRUE(watcher->wait_until(
      [&](const Received& r) { return r.id == msg::kPlayerPresence && ++present == kGuests; },
      kPatience));
  auto newcomer = client();
  ASSERT_EQ(newcomer->login_guest("Newcomer"), 0);
  int shown = 0;
  int variables = 0;
  ASSERT_TRUE(newcomer->wait_until(
      [&](const Received& r) {
        variables += r.id == msg::kPlayerVariable && r.payload.find("cccc") != std::string::npos;
        return r.id == msg::kPlayerPresence && ++shown == kGuests;
      },
      kPatience))
      << shown << " shown";
  // What the last one shown publishes afterwards reaches the newcomer too.
  crowd.publish(kGuests - 1, "late", 1);
  ASSERT_TRUE(newcomer->wait_until(
      [&](const Received& r) {
        variables += r.id == msg::kPlayerVariable && r.payload.find("cccc") != std::string::npos;
        return r.id == msg::kPlayerVariable && r.payload.find("late") != std::string::npos;
      },
      kPatience));
  EXPECT_EQ(variables, 8 * kGuests);
  EXPECT_TRUE(connected(*newcomer));
  EXPECT_EQ(crowd.closed(), 0);
}

#endif

}  // namespace
}  // namespace cf::server::test