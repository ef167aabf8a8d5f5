/*
 * Asks the system for the running program's path, falls back on argv0, and derives the asset
 * folder from the result without checking that it exists.
 */
#include "platform/asset_root.h"

#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace cf {

std::filesystem::path program_file(const char* argv0) {
  std::error_code ec;
#ifdef _WIN32
  wchar_t buffer[MAX_PATH * 4];
  DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
  // A length equal to the buffer size means the path was cut short, so argv0 is used instead.
  if (n > 0 && n < std::size(buffer)) return std::filesystem::path(std::wstring(buffer, n));
#else
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
#endif
  std::filesystem::path given = argv0 != nullptr ? argv0 : "";
  std::filesystem::path full = std::filesystem::weakly_canonical(given, ec);
  return ec ? given : full;
}

std::filesystem::path asset_root(const char* argv0) {
  // For example, /opt/game/bin/play gives /opt/game/share/cubefall.
  return program_file(argv0).parent_path().parent_path() / "share" / "cubefall";
}

}  // namespace cf
