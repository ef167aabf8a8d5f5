#include "platform/sdl/browser_launcher.h"

#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// windows.h first: the shell's header builds on its types.
#include <shellapi.h>
#else
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace cf {

#ifdef _WIN32

bool BrowserLauncher::open(std::string_view url) {
  int n = MultiByteToWideChar(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, url.data(), static_cast<int>(url.size()), wide.data(), n);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = L"open";
  info.lpFile = wide.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) return false;
  // A handler started for the address (no process when a running browser takes it) is watched
  // like the opener elsewhere.
  if (info.hProcess != nullptr)
    children_.push_back({reinterpret_cast<std::intptr_t>(info.hProcess), std::string(url)});
  return true;
}

void BrowserLauncher::reap() {
  std::erase_if(children_, [this](const Opener& o) {
    auto* process = reinterpret_cast<HANDLE>(o.id);
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    if (GetExitCodeProcess(process, &code) && code != 0) failed_.push_back(o.url);
    CloseHandle(process);
    return true;
  });
}

#else

bool BrowserLauncher::open(std::string_view url) {
  std::string program = "xdg-open";
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  children_.push_back({pid, address});
  return true;
}

void BrowserLauncher::reap() {
  std::erase_if(children_, [this](const Opener& o) {
    int status = 0;
    const auto pid = static_cast<pid_t>(o.id);
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) return false;
    // The opener's own answer: it found nothing to open the address with.
    if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed_.push_back(o.url);
    return true;
  });
}

#endif

std::vector<std::string> BrowserLauncher::take_failed() {
  std::vector<std::string> out;
  out.swap(failed_);
  return out;
}

}  // namespace cf
