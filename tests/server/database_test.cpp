// A database file that opens but cannot take its journal is an error that holds nothing of it.
#include <gtest/gtest.h>

#include <filesystem>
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

TEST(Database, AFileWhoseJournalCannotBeMadeIsRefusedAndLetGo) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("orvane-db-journal-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data.sqlite-wal");  // where the journal must go
  const auto file = std::filesystem::canonical(dir) / "data.sqlite";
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
