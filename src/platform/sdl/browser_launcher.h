#pragma once
// Opens an address in the system's browser without a shell: the address is one argument of the
// opener (xdg-open), or the file that Windows is asked to open. An opener or handler that ends
// in failure gives its address back.
#include <cstddef>
#include <cstdint>
#include <string>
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
  // Collects openers that have finished, so that none is left as a zombie, and keeps the
  // address of each one that failed.
  void reap();
  // The addresses whose opener failed, since the last call.
  std::vector<std::string> take_failed();
  std::size_t running() const { return children_.size(); }

 private:
  struct Opener {
    std::intptr_t id;  // the process: its id, or on Windows its handle
    std::string url;
  };
  std::vector<Opener> children_;
  std::vector<std::string> failed_;
};

}  // namespace cf
