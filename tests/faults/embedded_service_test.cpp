// The game started with no service to find starts its own, and says where that service's
// registration page is, since it lies on a port that changes from run to run.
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

#include "program_ports.h"
#include "test_paths.h"

namespace cf::test {
namespace {

TEST(EmbeddedService, TheGameSaysWhereItsRegistrationPageIs) {
  const auto saves = std::filesystem::temp_directory_path() /
                     ("cf-embedded-" + std::to_string(std::random_device{}()));
  const std::string program = (binary_dir() / "bin" / "cubefall").string();
  // A port where nothing listens: the game serves it itself.
  const std::string port = std::to_string(free_port());
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(program.c_str(), "cubefall", "--port", port.c_str(), "--save-dir", saves.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  // A game that says nothing is ended after a minute, however loaded the machine.
  pollfd ready{out[0], POLLIN, 0};
  const bool spoke = blocking::retry_system_call([&] { return poll(&ready, 1, 60000); }) == 1;
  if (!spoke) kill(pid, SIGKILL);
  FILE* lines = fdopen(out[0], "r");
  char line[512] = {};
  const bool said = fgets(line, sizeof line, lines) != nullptr;
  std::smatch m;
  const std::string first(line);
  const bool matches = std::regex_match(
      first, m, std::regex("registration page: http://127\\.0\\.0\\.1:([0-9]+)/en/register/\n"));
  EXPECT_TRUE(said && matches) << first;
  if (matches) {
    httplib::Client http("127.0.0.1", std::stoi(m[1]));
    const auto page = http.Get("/en/register/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<form method=\"post\""), std::string::npos);
  }
  kill(pid, SIGKILL);
  blocking::retry_system_call([&] { return waitpid(pid, nullptr, 0); });
  fclose(lines);
  std::error_code ec;
  std::filesystem::remove_all(saves, ec);
}

}  // namespace
}  // namespace cf::test

#endif
