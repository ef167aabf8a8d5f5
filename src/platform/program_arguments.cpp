/*
 * Builds the argument list in two steps: the texts first, then a null-terminated array of pointers
 * into them. On Windows the texts come from the wide command line, and main's own arguments serve
 * when that yields none.
 */
#include "platform/program_arguments.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// windows.h first: the shell's header builds on its types.
#include <shellapi.h>
#endif

namespace cf {

#ifdef _WIN32
namespace {
std::string utf8(const wchar_t* wide) {
  int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminator that the count included
  return out;
}
}  // namespace
#endif

ProgramArguments::ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i)
      text_.push_back(utf8(wide[i]));
    LocalFree(wide);
  }
#endif
  if (text_.empty()) text_.assign(argv, argv + argc);
  // Pointers are taken only once the texts are complete, since a growing vector moves its strings.
  for (std::string& t : text_)
    pointers_.push_back(t.data());
  pointers_.push_back(nullptr);
}

}  // namespace cf
