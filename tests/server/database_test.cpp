// A file that opens but is no database is an error that holds nothing of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "server/database.h"

#ifdef __linux__
#include <unistd.h>
#endif

namespace cf::server::test {
namespace {

// The descriptors of this process that name the file; -1 where that cannot be read.
int descriptors_on(const std::filesystem::path& file) {
#ifdef __linux__
  int n = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const auto target = std::filesystem::read_symlink(fd.path(), ec);
    if (!ec && target == file) ++n;
  }
  return n;
#else
  (void)file;
  return -1;
#endif
}

TEST(Database, AFileThatIsNoDatabaseIsRefusedAndLetGo) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("orvane-db-other-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = std::filesystem::canonical(dir) / "data.sqlite";
  // The open itself reads nothing: the first statement finds what the file holds.
  std::ofstream(file) << std::string(4096, 'x');
  EXPECT_THROW(Database db(file), std::runtime_error);
  if (descriptors_on(file) >= 0) {
    EXPECT_EQ(descriptors_on(file), 0);
  }
  // On Windows a handle still open keeps the folder from going.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace cf::server::test
