/*
 * Returns the source and build folders, which come in as macros.
 */
#include "test_paths.h"

namespace cf::test {

std::filesystem::path source_dir() {
  return CF_SOURCE_DIR;
}
std::filesystem::path binary_dir() {
  return CF_BINARY_DIR;
}

}  // namespace cf::test
