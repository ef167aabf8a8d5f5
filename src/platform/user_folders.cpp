/*
 * Finds the folders for a user's data and for fonts, from the shell's known folders on Windows and
 * from environment variables and fixed paths elsewhere. The helpers report a missing folder as an
 * empty path, and each caller checks for that before joining anything to it.
 */
#include "platform/user_folders.h"

#include <cstdlib>

#include "platform/base/path_text.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// windows.h first: the shell's header builds on its types.
#include <shlobj.h>
#else
#include <unistd.h>
#endif

namespace cf {
namespace {

#ifdef _WIN32
std::filesystem::path known_folder(const KNOWNFOLDERID& id) {
  PWSTR wide = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &wide))) folder = wide;
  // Freed whether or not the call succeeded, as the shell requires; freeing null does nothing.
  CoTaskMemFree(wide);
  return folder;
}
#else
std::filesystem::path from_env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so user_data_folder still falls back to HOME.
  return value != nullptr && *value != '\0' ? utf8_path(value) : std::filesystem::path();
}
#endif

}  // namespace

std::filesystem::path user_data_folder(std::string_view app) {
#ifdef _WIN32
  std::filesystem::path base = known_folder(FOLDERID_RoamingAppData);
#else
  std::filesystem::path base = from_env("XDG_DATA_HOME");
  if (base.empty()) {
    std::filesystem::path home = from_env("HOME");
    if (!home.empty()) base = home / ".local" / "share";
  }
#endif
  // Joining the name to an empty base would give a path relative to the working directory, so the
  // empty path is returned as it is. The app's own folder is not created here.
  return base.empty() ? base : base / utf8_path(app);
}

bool folder_writable(const std::filesystem::path& folder) {
#ifdef _WIN32
  // Windows tells a folder's rights only by its access lists: a file made and removed asks them.
  std::filesystem::path probe = folder / ".cubefall-write-test";
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  // CREATE_NEW refuses a name already taken, such as another instance's probe, and that counts as
  // writable.
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  // Closing the handle also deletes the probe, through the delete-on-close flag.
  CloseHandle(h);
  return true;
#else
  // A folder that does not exist gives false as well.
  return ::access(folder.c_str(), W_OK) == 0;
#endif
}

std::vector<std::filesystem::path> system_font_folders() {
#ifdef _WIN32
  std::filesystem::path fonts = known_folder(FOLDERID_Fonts);
  std::vector<std::filesystem::path> folders;
  if (!fonts.empty()) folders.push_back(fonts);
  std::filesystem::path local = known_folder(FOLDERID_LocalAppData);
  if (!local.empty()) folders.push_back(local / "Microsoft" / "Windows" / "Fonts");
  return folders;
#else
  // System-wide folders come first, then the user's own. None is checked here, so a listed folder
  // may not exist.
  std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  std::filesystem::path home = from_env("HOME");
  if (!home.empty()) {
    folders.push_back(home / ".local" / "share" / "fonts");
    folders.push_back(home / ".fonts");
  }
  return folders;
#endif
}

}  // namespace cf
