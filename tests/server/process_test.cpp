// The orvane-server program itself: what it acknowledged survives kill -9, and SIGTERM stops it
// cleanly.
// fork, exec and kill -9 are POSIX; the Windows check starts the packed program instead.
#ifndef _WIN32
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/blocking_socket.h"
#include "program_ports.h"
#include "server/database.h"
#include "server/game_store.h"
#include "server/host_commands.h"
#include "server/player_id.h"
#include "server/schema.h"
#include "service/wire/frame.h"
#include "service/wire/message_ids.h"
#include "service/wire/protocol.h"
#include "service/wire/reader.h"
#include "service/wire/writer.h"
#include "test_client.h"
#include "test_paths.h"

namespace cf::server::test {
namespace {

const std::string kProgram = (cf::test::binary_dir() / "bin" / "orvane-server").string();

using cf::test::free_port;

// How the program is started, beyond its data folder and game port.
struct Launch {
  std::uint16_t web_port = 0;
  std::filesystem::path log;  // its output goes to this file when set
  rlim_t open_files = 0;      // its descriptor limit, soft and hard, when set
  // A file size limit other than 0 makes a disk that is full at that size: a write past it fails
  // as one on a full disk would, and the signal it raises is ignored.
  rlim_t file_size_limit = 0;
};

class Program {
 public:
  Program(const std::filesystem::path& data, std::uint16_t port, const Launch& launch = {}) {
    const std::uint16_t web_port = launch.web_port;
    pid_ = fork();
    if (pid_ == 0) {
      if (!launch.log.empty()) {
        const int fd = open(launch.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        close(fd);
      }
      if (launch.file_size_limit != 0) {
        // The soft limit alone, so that the test can give the disk room again.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = launch.file_size_limit;
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
      }
      if (launch.open_files != 0) {
        const rlimit limit{launch.open_files, launch.open_files};
        setrlimit(RLIMIT_NOFILE, &limit);
      }
      const std::string p = std::to_string(port);
      const std::string w = std::to_string(web_port);
      execl(kProgram.c_str(), "orvane-server", "--port", p.c_str(), "--web-port", w.c_str(),
            "--data", data.c_str(), "--login-salt-a", "c2FsdA==", "--registrations-per-address",
            "100", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (web_port == 0) {
      EXPECT_TRUE(cf::test::wait_until_listening(pid_, {port}));
    } else {
      EXPECT_TRUE(cf::test::wait_until_listening(pid_, {port, web_port}));
    }
  }
  ~Program() {
    if (pid_ > 0) stop(SIGKILL);
  }
  pid_t pid() const { return pid_; }
  int stop(int signal) {
    kill(pid_, signal);
    int status = 0;
    blocking::retry_system_call([&] { return waitpid(pid_, &status, 0); });
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

TEST(Program, WhatWasAcknowledgedSurvivesKillNine) {
  const auto data =
      std::filesystem::temp_directory_path() / ("orvane-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  const std::uint16_t port = free_port();
  {
    Program server(data, port);
    TestClient c(port);
    ASSERT_EQ(c.register_account("Durable", "secret1", "secret1", "d@example.org"), 1);
    ASSERT_EQ(c.login("Durable", "secret1", "salt"), 0);
    wire::Bytes p;
    wire::Writer w(p);
    w.u8(1);
    w.string("save>best");
    w.f64(77);
    c.send(wire::msg::kPlayerStorageWrite, p);
    // The answer to a later message shows that the write was done and committed.
    EXPECT_EQ(c.has_account("Durable"), c.self().value);
    const int status = server.stop(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status));
  }
  Program again(data, port);
  TestClient c(port);
  ASSERT_EQ(c.login("Durable", "secret1", "salt"), 0);
  c.rewind();
  EXPECT_TRUE(c.wait_until(
      [](const Received& r) {
        return r.id == wire::msg::kPlayerStorageWrite &&
               r.payload.find("save>best") != std::string::npos;
      },
      std::chrono::milliseconds(500)));
  EXPECT_EQ(again.stop(SIGTERM), 0) << "SIGTERM stops it cleanly";
  std::filesystem::remove_all(data);
}

TEST(Program, AStoreWithNoRoomForTheValueIsAnErrorAndStoresNothing) {
  const auto data =
      std::filesystem::temp_directory_path() / ("orvane-store-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // Keys fill the game store's size but for a few characters.
  std::size_t size = 0;
  {
    Database db(data / "orvane.sqlite");
    apply_schema(db);
    const GameStore seeded(db);
    for (const auto& [key, value] : seeded.entries())
      size += key.size();
  }
  const std::string pad(65536 - size - 8, 'k');  // the store's size, in characters of keys
  ASSERT_TRUE(host_store(data, "pad", pad, "1"));
  const std::string command = kProgram + " --data " + data.string() + " store ";
  struct Case {
    const char* what;
    std::string key;
    std::string value;
  };
  const Case cases[] = {
      {"a key past the size", "twelve", "1"},
      {"a value past its bound", "ab", std::string(4096 + 1, 'v')},
  };
  for (const Case& k : cases) {
    FILE* out = popen((command + "more " + k.key + " " + k.value + " 2>&1").c_str(), "r");
    char line[512] = {};
    ASSERT_TRUE(fgets(line, sizeof line, out));
    EXPECT_EQ(std::string(line), "orvane-server: the game store has no room for more>" + k.key +
                                     "; nothing was stored\n")
        << k.what;
    EXPECT_NE(pclose(out), 0) << k.what;
  }
  Database db(data / "orvane.sqlite");
  EXPECT_FALSE(GameStore(db).get("more>ab")) << "nothing stored";
  std::filesystem::remove_all(data);
}

TEST(Program, AFullDiskRefusesTheWriteAndTheServiceRunsOn) {
  const auto data =
      std::filesystem::temp_directory_path() / ("orvane-full-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  const std::uint16_t port = free_port();
  const std::uint16_t web_port = free_port();
  // The folder is made first; its write-ahead log, empty after a clean stop, then fills the disk.
  EXPECT_EQ(Program(data, port).stop(SIGTERM), 0);
  ASSERT_FALSE(std::filesystem::exists(data / "orvane.sqlite-wal"));
  Launch full_disk;
  full_disk.web_port = web_port;
  full_disk.file_size_limit = 48 << 10;
  Program server(data, port, full_disk);
  // The answer to a later message shows the statistic stored.
  const auto send_kills = [](TestClient& c, double kills) {
    wire::Bytes p;
    wire::Writer w(p);
    w.u32(1);
    w.f64(kills);
    c.send(wire::msg::kStatistic, p);
    EXPECT_EQ(c.has_account("Nobody"), 0);
  };
  TestClient leaver(port);
  ASSERT_EQ(leaver.login_guest("Leaver"), 0);
  send_kills(leaver, 3);

  int status = 1;
  int stored = 0;
  std::string refused;
  for (; stored < 20 && status == 1; ++stored) {
    refused = "Filler" + std::to_string(stored);
    TestClient c(port);
    status = c.register_account(refused, "secret1", "secret1", refused + "@example.org");
  }
  ASSERT_EQ(status, 0) << "the client hears the registration was not stored";
  ASSERT_GT(stored, 1);
  TestClient after(port);
  EXPECT_EQ(after.has_account(refused), 0) << "nothing of it is kept";
  // The guest's logout deletes its statistic, which the full disk refuses.
  leaver.close();
  httplib::Client web("127.0.0.1", web_port);
  const auto page = web.Post("/en/register/", httplib::Params{{"name", "WebUser"},
                                                              {"password", "secret1"},
                                                              {"again", "secret1"},
                                                              {"mail", "w@example.org"}});
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("could not be stored"), std::string::npos) << page->body;
  EXPECT_EQ(after.has_account("WebUser"), 0);

  EXPECT_EQ(after.login("Filler0", "secret1", "salt"), 0) << "the service serves on";
  TestClient guest(port);
  EXPECT_EQ(guest.login_guest("Late"), 0);
  guest.close();
  after.close();

  // Started again on the disk still full, it serves; what the leaver left is no newcomer's.
  // Killed, it leaves its write-ahead log at the size limit, so that the restart has no room
  // for a write, as on a disk with no room at all.
  server.stop(SIGKILL);
  Program again(data, port, full_disk);
  TestClient newcomer(port);
  ASSERT_EQ(newcomer.login_guest("Newcomer"), 0);
  newcomer.rewind();
  const auto newcomers_kills = newcomer.wait_until([](const Received& r) {
    return r.id == wire::msg::kStatistic && wire::Reader(r.payload).u32() == 1;
  });
  ASSERT_TRUE(newcomers_kills);
  wire::Reader kills_read(newcomers_kills->payload);
  kills_read.u32();
  EXPECT_EQ(kills_read.f64(), 0);
  TestClient account(port);
  EXPECT_EQ(account.login("Filler0", "secret1", "salt"), 0);

  // Once the disk has room, the leaver's statistic goes and the newcomer's stays.
  rlimit room{};
  ASSERT_EQ(prlimit(again.pid(), RLIMIT_FSIZE, nullptr, &room), 0);
  room.rlim_cur = room.rlim_max;
  ASSERT_EQ(prlimit(again.pid(), RLIMIT_FSIZE, &room, nullptr), 0);
  send_kills(newcomer, 5);
  const auto guests_kills = [&] {
    Database db(data / "orvane.sqlite");
    auto s = db.prepare("SELECT value FROM statistics WHERE player_id >= ?1 ORDER BY player_id");
    s.bind(1, kFirstGuestId);
    std::vector<double> values;
    while (s.step())
      values.push_back(s.real(0));
    return values;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (guests_kills().size() > 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(guests_kills(), std::vector<double>{5}) << "the newcomer's alone";
  std::filesystem::remove_all(data);
}

TEST(Program, ATakenPortOrAnUnwritableFolderIsOneClearLine) {
  const std::uint16_t port = free_port();
  asio::io_context io;
  asio::ip::tcp::acceptor taken(io, {asio::ip::make_address("127.0.0.1"), port});
  const std::string cmd =
      kProgram + " --port " + std::to_string(port) + " --web-port 0 --data /tmp/orvane-taken 2>&1";
  FILE* out = popen(cmd.c_str(), "r");
  char line[512] = {};
  ASSERT_TRUE(fgets(line, sizeof line, out));
  EXPECT_NE(std::string(line).find("cannot listen on 127.0.0.1:" + std::to_string(port)),
            std::string::npos)
      << line;
  EXPECT_NE(pclose(out), 0);
  FILE* bad = popen((kProgram + " --data /proc/orvane 2>&1").c_str(), "r");
  ASSERT_TRUE(fgets(line, sizeof line, bad));
  EXPECT_NE(std::string(line).find("cannot use the data folder /proc/orvane"), std::string::npos)
      << line;
  EXPECT_NE(pclose(bad), 0);
}

TEST(Program, ASecondServerOnATakenWebPortIsRefused) {
  const auto data =
      std::filesystem::temp_directory_path() / ("orvane-web-" + std::to_string(getpid()));
  const std::uint16_t web_port = free_port();
  Launch launch;
  launch.web_port = web_port;
  Program first(data / "first", free_port(), launch);
  // A second server that wrongly starts is ended by the timeout, and its first line shows it.
  const std::string cmd = "timeout 20 " + kProgram + " --port " + std::to_string(free_port()) +
                          " --web-port " + std::to_string(web_port) + " --data " +
                          (data / "second").string() + " 2>&1";
  FILE* out = popen(cmd.c_str(), "r");
  char line[512] = {};
  ASSERT_TRUE(fgets(line, sizeof line, out));
  EXPECT_EQ(std::string(line),
            "orvane-server: cannot listen on 127.0.0.1:" + std::to_string(web_port) +
                " for the registration page: Address already in use\n");
  EXPECT_NE(pclose(out), 0);
  std::filesystem::remove_all(data);
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// A bare connection from one of this machine's loopback addresses (all of 127/8), its request
// sent unless told otherwise: a flood of them costs the test one descriptor each.
class Peer {
 public:
  Peer(std::uint16_t port, const std::string& from, bool send_request = true)
      : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &a.sin_addr);
    EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    a.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    EXPECT_EQ(connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    if (!send_request) return;
    const wire::Bytes request = wire::encode_connect_request(wire::ConnectRequest{});
    EXPECT_EQ(write(fd_, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer() { close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

struct Answers {
  std::size_t accepted = 0;  // the server answered the request
  std::size_t closed = 0;    // the server closed the connection
  std::size_t silent = 0;    // neither, within the wait
};

Answers answers(const std::vector<std::unique_ptr<Peer>>& peers,
                std::chrono::milliseconds wait = std::chrono::seconds(10)) {
  Answers a;
  std::vector<pollfd> open;
  for (const auto& p : peers)
    open.push_back({p->fd(), POLLIN, 0});
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!open.empty() && std::chrono::steady_clock::now() < deadline) {
    if (poll(open.data(), open.size(), 20) <= 0) continue;
    std::erase_if(open, [&](const pollfd& p) {
      if (p.revents == 0) return false;
      char byte = 0;
      (recv(p.fd, &byte, 1, 0) > 0 ? a.accepted : a.closed)++;
      return true;
    });
  }
  a.silent = open.size();
  return a;
}

std::vector<std::unique_ptr<Peer>> peers(std::uint16_t port, const std::string& from, std::size_t n,
                                         bool request = true) {
  std::vector<std::unique_ptr<Peer>> v;
  for (std::size_t i = 0; i < n; ++i)
    v.push_back(std::make_unique<Peer>(port, from, request));
  return v;
}

// Waits until at most `most` of the peers are still open (all that came read and thrown away),
// and answers how many are.
std::size_t open_at_most(const std::vector<std::unique_ptr<Peer>>& peers, std::size_t most,
                         std::chrono::seconds wait = std::chrono::seconds(10)) {
  std::vector<bool> closed(peers.size());
  std::size_t open = peers.size();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  do {
    for (std::size_t i = 0; i < peers.size(); ++i) {
      char bytes[4096];
      ssize_t n = 0;
      while (!closed[i] && (n = recv(peers[i]->fd(), bytes, sizeof bytes, MSG_DONTWAIT)) > 0) {
      }
      if (!closed[i] && n == 0) {
        closed[i] = true;
        --open;
      }
    }
    if (open <= most) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return open;
}

// A guest logs in on a fresh connection, once the server has let go of closed ones.
bool guest_logs_in(std::uint16_t port) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    TestClient c(port);
    if (c.login_guest("Welcome") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class LoggedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orvane-limits-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    launch_.log = dir_ / "server.log";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string log() const { return file_text(launch_.log); }

  std::filesystem::path dir_;
  Launch launch_;
  const std::uint16_t port_ = free_port();
};

TEST_F(LoggedProgram, ADescriptorLimitBelowTheCapLowersItAndOneAddressHoldsAQuarter) {
  launch_.open_files = 256;  // cannot be raised: room for 128 connections
  Program server(dir_ / "data", port_, launch_);
  EXPECT_NE(log().find("the limit of 256 open files holds 128 connections"), std::string::npos);

  const auto one = peers(port_, "127.0.0.2", 40);
  const Answers from_one = answers(one);
  EXPECT_EQ(from_one.accepted, 32u);
  EXPECT_EQ(from_one.closed, 8u);
  EXPECT_NE(log().find("(127.0.0.2) dropped: its address holds too many connections"),
            std::string::npos);

  EXPECT_LT(count_of(log(), "dropped:"), 10u) << "the refusals of a second are one line";
}

TEST_F(LoggedProgram, ManyAddressesHoldingEveryConnectionLeaveRoomForANewcomer) {
  launch_.open_files = 256;  // room for 128 connections, 32 an address
  Program server(dir_ / "data", port_, launch_);
  // Twelve addresses ask for more than the cap, and none of them logs in.
  std::vector<std::unique_ptr<Peer>> many;
  for (int a = 2; a <= 13; ++a) {
    for (auto& p : peers(port_, "127.0.0." + std::to_string(a), 11))
      many.push_back(std::move(p));
  }
  EXPECT_EQ(answers(many).silent, 0u) << "each is let in, or closed once let in";
  // Those without a login keep half the cap; the ones that waited longest made room.
  EXPECT_EQ(open_at_most(many, 64), 64u);
  EXPECT_LT(count_of(log(), "dropped:"), 10u) << "the closes of a second are one line";
  EXPECT_NE(log().find("dropped: waited longest without a login"), std::string::npos);
  // A newcomer logs in while they hold their share, and stays.
  TestClient newcomer(port_);
  EXPECT_EQ(newcomer.login_guest("Newcomer"), 0);
  const auto more = peers(port_, "127.0.0.14", 20);
  EXPECT_EQ(answers(more).silent, 0u);
  EXPECT_EQ(newcomer.has_account("Nobody"), 0) << "a login is never the one that goes";
}

TEST_F(LoggedProgram, LateRequestsAreClosedWithOneLineAnInterval) {
  Program server(dir_ / "data", port_, launch_);
  const auto silent = peers(port_, "127.0.0.2", 30, false);
  // The request's deadline is 10 s.
  EXPECT_EQ(open_at_most(silent, 0, std::chrono::seconds(30)), 0u);
  const std::size_t lines = count_of(log(), "sent no connection request in time");
  EXPECT_GE(lines, 1u);
  EXPECT_LE(lines, 2u) << log().substr(0, 2000);
}

TEST_F(LoggedProgram, OutOfDescriptorsTheAcceptLoopWaitsAndLogsOnceAnInterval) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers probe memory through a pipe: a process without a free descriptor dies at its
  // next check.
  GTEST_SKIP() << "needs descriptors the sanitizers would take";
#endif
  Program server(dir_ / "data", port_, launch_);
  ASSERT_TRUE(guest_logs_in(port_)) << "every thread of it runs";
  rlimit before{};
  ASSERT_EQ(prlimit(server.pid(), RLIMIT_NOFILE, nullptr, &before), 0);
  // Lowered under its feet below the descriptors it holds, the limit leaves none for a newcomer.
  const rlimit lowered{3, before.rlim_max};
  ASSERT_EQ(prlimit(server.pid(), RLIMIT_NOFILE, &lowered, nullptr), 0);
  const auto waiting = peers(port_, "127.0.0.2", 3);
  EXPECT_EQ(answers(waiting, std::chrono::seconds(1)).silent, 3u);
  EXPECT_EQ(count_of(log(), "accept failed: Too many open files"), 1u) << log().substr(0, 2000);

  ASSERT_EQ(prlimit(server.pid(), RLIMIT_NOFILE, &before, nullptr), 0);
  EXPECT_EQ(answers(waiting).accepted, 3u);
}

TEST_F(LoggedProgram, TheWritesAFullStoreRefusesAreLoggedOnceAnInterval) {
  Program server(dir_ / "data", port_, launch_);
  TestClient c(port_);
  ASSERT_EQ(c.login_guest("Hoarder"), 0);
  const auto write = [](const std::string& key) {
    wire::Bytes p;
    wire::Writer w(p);
    w.u8(1);
    w.string(key);
    w.f64(1);
    wire::Bytes frame;
    wire::append_frame(frame, wire::msg::kPlayerStorageWrite, p);
    return frame;
  };
  // One key fills the store's size; the writes after it, within the writes of a second, are
  // each refused and answered.
  wire::Bytes burst = write(std::string(limits::kPlayerStoreSizeLimit, 'k'));
  for (int i = 0; i < 9; ++i)
    burst += write("more>" + std::to_string(i));
  c.send_raw(burst);
  ASSERT_EQ(c.has_account("Nobody"), 0);
  EXPECT_EQ(count_of(log(), "wrote past the bounds of the player store"), 1u) << log();
}

TEST(Program, ItsLogToAFileSurvivesKillNine) {
  const auto data =
      std::filesystem::temp_directory_path() / ("orvane-log-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  const auto log = data / "server.log";
  const std::uint16_t port = free_port();
  Launch launch;
  launch.log = log;
  Program server(data / "data", port, launch);
  TestClient c(port);
  // The line is printed before the reply is sent.
  ASSERT_EQ(c.login_guest("Logged"), 0);
  EXPECT_TRUE(WIFSIGNALED(server.stop(SIGKILL)));
  EXPECT_NE(file_text(log).find("Logged logged in as player"), std::string::npos) << file_text(log);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace cf::server::test

#endif
