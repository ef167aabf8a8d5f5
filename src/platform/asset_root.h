#pragma once
// Where an installed or built program finds its assets: bin/../share/cubefall beside it.
#include <filesystem>

namespace cf {

// The running program's own file; `argv0` serves where the system cannot tell.
std::filesystem::path program_file(const char* argv0);
// The asset folder of the program: the folder above the program's, then share/cubefall.
std::filesystem::path asset_root(const char* argv0);

}  // namespace cf
