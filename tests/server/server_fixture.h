#pragma once
// A server on loopback with its own data folder, and clients to talk to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "server/database.h"
#include "server/server.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"
#include "test_client.h"

namespace cf::server::test {

inline constexpr int kLobbyRoom = 7;

// Removes a test's folder, everything in it first, once each. Under Wine a closed database file
// can stay held a while after its close, and the library's remove_all was seen spinning on it
// for good: here such a file stays, with its folder, and the test goes on.
inline void remove_folder(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> found;
  for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end;
       it.increment(ec))
    found.push_back(it->path());
  for (auto p = found.rbegin(); p != found.rend(); ++p)
    std::filesystem::remove(*p, ec);
  std::filesystem::remove(dir, ec);
}
inline const std::string kSalt = "salt-a-for-tests";

// A highscore submission to list 1, framed; mode 1 replaces the player's entry.
inline wire::Bytes submission(double score, std::uint8_t mode = 0) {
  wire::Bytes p;
  wire::Writer w(p);
  w.s32(1);
  w.f64(score);
  w.u8(mode);
  wire::Bytes frame;
  wire::append_frame(frame, wire::msg::kHighscoreSubmit, p);
  return frame;
}

// A data block as its opening tells it: the stored length and the bytes.
struct OpenedBlock {
  std::int32_t length = 0;
  std::string bytes;
};
// Opens the block and waits for its answer; nothing when none comes.
inline std::optional<OpenedBlock> open_block(TestClient& c, std::int32_t id) {
  wire::Bytes p;
  wire::Writer(p).s32(id);
  c.send(wire::msg::kBdbOpen, p);
  const auto r = c.wait_until([id](const Received& m) {
    return m.id == wire::msg::kBdbOpen && wire::Reader(m.payload).s32() == id;
  });
  if (!r) return std::nullopt;
  wire::Reader rd(r->payload);
  rd.s32();
  OpenedBlock b;
  b.length = rd.s32();
  b.bytes = r->payload.substr(8);
  return b;
}

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orvane-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    remove_folder(dir_);
    settings_.port = 0;
    settings_.web_enabled = false;
    settings_.data_dir = dir_;
    settings_.lobby_room = kLobbyRoom;
    settings_.countdown_seconds = 1;
    settings_.login_salt_a = kSalt;
    settings_.registrations_per_address = 100;
    settings_.statistics = {{1, "kills", "Kills"}};
    settings_.highscore_lists = {{1, "Best", "Best"}};
    settings_.achievements = {{1, "first", "First blood"}};
  }
  void TearDown() override {
    server_.reset();
    remove_folder(dir_);
  }
  void start() {
    server_ = std::make_unique<Server>(settings_);
    server_->run_in_background();
  }
  void restart() {
    server_.reset();
    start();
  }
  // For a test that fills a bound at once: a client may write as much as it likes a second.
  void allow_any_write_rate() {
    settings_.writes_per_second = std::numeric_limits<std::size_t>::max();
    settings_.block_bytes_per_second = std::numeric_limits<std::size_t>::max();
  }
  std::unique_ptr<TestClient> client() { return std::make_unique<TestClient>(server_->port()); }
  // A registered account, logged in on a fresh connection.
  std::unique_ptr<TestClient> account(const std::string& name,
                                      const std::string& password = "secret1") {
    auto c = client();
    c->register_account(name, password, password, name + "@example.org");
    EXPECT_EQ(c->login(name, password, kSalt), 0);
    return c;
  }

  std::filesystem::path dir_;
  ServerSettings settings_;
  std::unique_ptr<Server> server_;
};

// A database file of its own, for the stores tested without a server.
class DatabaseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    remove_folder(dir_);
    std::filesystem::create_directories(dir_);
    db_ = std::make_unique<Database>(dir_ / "data.sqlite");
  }
  void TearDown() override {
    db_.reset();
    remove_folder(dir_);
  }

  const std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() /
      ("orvane-db-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Database> db_;
};

}  // namespace cf::server::test
