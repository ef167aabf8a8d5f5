#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cf {

// Debug lines: kept (the headless backend reads them), written to standard error with --debug.
class Log {
 public:
  void set_echo(bool on) { echo_ = on; }
  void debug(std::string_view line);
  void error(std::string_view line);  // always on standard error
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  bool echo_ = false;
  std::vector<std::string> lines_;
};

}  // namespace cf
