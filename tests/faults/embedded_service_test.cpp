// The game says where the registration page is that its Register button opens: the page of the
// service it starts itself, on a port that changes from run to run, or that of the host given.
// fork and exec are POSIX.
#ifndef _WIN32
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "program_ports.h"
#include "test_paths.h"

namespace cf::test {
namespace {

// The game, started with these options and a save folder of its own, and the first line that
// it prints to its standard output; it is ended with the test.
struct StartedGame {
  std::filesystem::path saves = std::filesystem::temp_directory_path() /
                                ("cf-embedded-" + std::to_string(std::random_device{}()));
  pid_t pid = -1;
  std::string first;

  explicit StartedGame(std::vector<std::string> options) {
    const std::string program = (binary_dir() / "bin" / "cubefall").string();
    options.insert(options.begin(), {"cubefall", "--save-dir", saves.string()});
    std::vector<char*> argv;
    for (std::string& o : options)
      argv.push_back(o.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    // A game that says nothing is ended after a minute, however loaded the machine.
    pollfd ready{out[0], POLLIN, 0};
    const bool spoke = blocking::retry_system_call([&] { return poll(&ready, 1, 60000); }) == 1;
    if (!spoke) kill(pid, SIGKILL);
    FILE* lines = fdopen(out[0], "r");
    char line[512] = {};
    if (fgets(line, sizeof line, lines) != nullptr) first = line;
    fclose(lines);
  }
  ~StartedGame() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      blocking::retry_system_call([&] { return waitpid(pid, nullptr, 0); });
    }
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
  }
};

TEST(EmbeddedService, TheGameSaysWhereItsRegistrationPageIs) {
  // A port where nothing listens: the game serves it itself.
  const StartedGame game({"--port", std::to_string(free_port())});
  std::smatch m;
  const bool matches = std::regex_match(
      game.first, m,
      std::regex("registration page: http://127\\.0\\.0\\.1:([0-9]+)/en/register/\n"));
  EXPECT_TRUE(matches) << game.first;
  if (matches) {
    httplib::Client http("127.0.0.1", std::stoi(m[1]));
    const auto page = http.Get("/en/register/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<form method=\"post\""), std::string::npos);
  }
}

// Given a host, the page is the one that a standalone service serves there, or the one named.
TEST(EmbeddedService, AGameGivenAHostSaysWhereThatHostsPageIs) {
  const std::string port = std::to_string(free_port());
  EXPECT_EQ(StartedGame({"--host", "127.0.0.2", "--port", port}).first,
            "registration page: http://127.0.0.2:25580/en/register/\n");
  EXPECT_EQ(
      StartedGame({"--host", "127.0.0.2", "--port", port, "--web-address", "http://127.0.0.3:8080"})
          .first,
      "registration page: http://127.0.0.3:8080/en/register/\n");
}

}  // namespace
}  // namespace cf::test

#endif
