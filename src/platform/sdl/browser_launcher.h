#pragma once
// Opens an address in the system's browser without a shell: the address is one argument of the
// opener (xdg-open), or the file that Windows is asked to open.
#include <string_view>
#include <vector>

namespace cf {

class BrowserLauncher final {
 public:
  BrowserLauncher() = default;
  BrowserLauncher(const BrowserLauncher&) = delete;
  BrowserLauncher& operator=(const BrowserLauncher&) = delete;
  ~BrowserLauncher() { reap(); }

  bool open(std::string_view url);
  // Collects openers that have finished, so that none is left as a zombie.
  void reap();

 private:
  std::vector<int> children_;
};

}  // namespace cf
