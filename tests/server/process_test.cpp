// The orvane-server program itself: what it acknowledged survives kill -9, and SIGTERM stops it
// cleanly.
// fork, exec and kill -9 are POSIX; the Windows check starts the packed program instead.
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/blocking_socket.h"
#include "program_ports.h"
#include "service/wire/message_ids.h"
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
      if (launch.open_files != 0) {
        const rlimit limit{launch.open_files, launch.open_files};
        setrlimit(RLIMIT_NOFILE, &limit);
      }
      const std::string p = std::to_string(port);
      const std::string w = std::to_string(web_port);
      execl(kProgram.c_str(), "orvane-server", "--port", p.c_str(), "--web-port", w.c_str(),
            "--data", data.c_str(), "--login-salt-a", "c2FsdA==", static_cast<char*>(nullptr));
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
