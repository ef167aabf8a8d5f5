// A game that cannot start tells why on the terminal and in a message box of its own, for a
// player who started it from a desktop. Here no display can show the box, so the game says that
// it tried and still ends at once. popen and env are POSIX.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "test_paths.h"

namespace cf::test {
namespace {

TEST(StartupError, AnUnwritableSaveFolderIsToldOnTheTerminalAndInAMessageBox) {
  // Works for any user: the folder's parent is a file.
  const auto blocker = std::filesystem::temp_directory_path() /
                       ("cf-blocked-" + std::to_string(std::random_device{}()));
  std::ofstream(blocker) << "not a folder";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy " +
                          (binary_dir() / "bin" / "cubefall").string() +
                          " --debug --host 127.0.0.1 --port 9 --save-dir " +
                          (blocker / "saves").string() + " 2>&1";
  FILE* out = popen(cmd.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char line[512];
  while (fgets(line, sizeof line, out) != nullptr)
    text += line;
  const int status = pclose(out);
  std::filesystem::remove(blocker);
  EXPECT_NE(status, 0);
  EXPECT_NE(text.find("cubefall: cannot write the save folder " + (blocker / "saves").string()),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("cubefall: no message box: "), std::string::npos) << text;
}

}  // namespace
}  // namespace cf::test
#endif
