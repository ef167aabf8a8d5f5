#pragma once
// Where the tests find the project's files and the build's outputs. Kept out of the tests' own
// compile lines, so that a build in another folder reuses what the compiler cache holds.
#include <filesystem>

namespace cf::test {

std::filesystem::path source_dir();
std::filesystem::path binary_dir();

}  // namespace cf::test
