#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

namespace cf {
namespace {

class Ini : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("cf-ini-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    path = dir / "config.ini";
  }
  void TearDown() override {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  std::string contents() const {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::filesystem::path dir, path;
};

TEST_F(Ini, WriteKeepsUnknownKeysAndReadsBack) {
  std::ofstream(path) << "; kept comment\n[1]\n1=150\nother=keep me\n[extra]\nz=9\n";
  IniFile ini(path);
  ASSERT_TRUE(ini.readable());
  EXPECT_DOUBLE_EQ(ini.read_real("1", "1", 0), 150);
  ini.write_real("1", "1", 175.5);
  ini.write_string("2", "2", "12");
  std::string error;
  ASSERT_TRUE(ini.close(&error)) << error;
  std::string text = contents();
  EXPECT_NE(text.find("kept comment"), std::string::npos);
  EXPECT_NE(text.find("other"), std::string::npos);
  EXPECT_NE(text.find("z"), std::string::npos);
  IniFile again(path);
  EXPECT_DOUBLE_EQ(again.read_real("1", "1", 0), 175.5);
  EXPECT_EQ(again.read_string("1", "other", ""), "keep me");
  EXPECT_DOUBLE_EQ(again.read_real("2", "2", 0), 12);
  EXPECT_DOUBLE_EQ(again.read_real("1", "other", -1), -1);  // not a number
  EXPECT_DOUBLE_EQ(again.read_real("9", "9", 3), 3);        // missing
  EXPECT_FALSE(std::filesystem::exists(dir / "config.ini.tmp"));
}

// Windows keeps no such permission bits: a file there is always readable to its owner.
#ifndef _WIN32
// Runs `f` on a thread that permission bits bind, root's too: on Linux capabilities belong to a
// thread, and this one gives up the two that pass over the bits.
void bound_by_permissions(const std::function<void()>& f) {
  std::thread([&] {
#ifdef __linux__
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    ASSERT_EQ(::syscall(SYS_capget, &header, caps), 0);
    caps[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
    ASSERT_EQ(::syscall(SYS_capset, &header, caps), 0);
#endif
    f();
  }).join();
}

TEST_F(Ini, UnreadableFileIsNeverOverwritten) {
#ifndef __linux__
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
#endif
  std::ofstream(path) << "[1]\n1=5000\n";
  std::filesystem::permissions(path, std::filesystem::perms::none);
  bound_by_permissions([&] {
    IniFile ini(path);
    EXPECT_FALSE(ini.readable());
    EXPECT_DOUBLE_EQ(ini.read_real("1", "1", 0), 0);
    ini.write_real("1", "1", 1);
    std::string error;
    EXPECT_FALSE(ini.close(&error));
    EXPECT_FALSE(error.empty());
  });
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_EQ(contents(), "[1]\n1=5000\n");
}
#endif

#ifndef _WIN32
// A secret's file is the owner's alone from its first byte, even where a temporary file of an
// earlier, interrupted write was left readable by everyone.
TEST_F(Ini, OwnerOnlyWritesNeverShowTheBytesToOthers) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  std::ofstream(tmp) << "stale";
  std::filesystem::permissions(tmp, std::filesystem::perms::owner_read |
                                        std::filesystem::perms::owner_write |
                                        std::filesystem::perms::others_read);
  ASSERT_TRUE(write_file_atomically(path, "secret", nullptr, FileAccess::OwnerOnly));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(contents(), "secret");
  EXPECT_FALSE(std::filesystem::exists(tmp));
}

#endif

TEST_F(Ini, DirectoryInPlaceOfTheFileIsUnreadable) {
  // Works for any user: the name is taken by something that is not a file.
  std::filesystem::create_directories(path);
  IniFile ini(path);
  EXPECT_FALSE(ini.readable());
  ini.write_real("1", "1", 1);
  EXPECT_FALSE(ini.close());
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(Ini, FailedWriteIsReported) {
  IniFile ini(dir / "missing-folder" / "cubes.ini");
  EXPECT_TRUE(ini.readable());  // a file that does not exist yet is empty
  ini.write_real("fullscreen", "on", 1);
  std::string error;
  EXPECT_FALSE(ini.close(&error));
  EXPECT_NE(error.find("cubes.ini"), std::string::npos);
}

}  // namespace
}  // namespace cf
