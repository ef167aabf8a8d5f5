#pragma once
// The program's arguments as UTF-8 text. Windows hands main() its arguments in the narrow code
// page, which cannot spell every folder name; this reads the wide command line there instead.
#include <string>
#include <vector>

namespace cf {

class ProgramArguments final {
 public:
  ProgramArguments(int argc, char** argv);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  int argc() const { return static_cast<int>(text_.size()); }
  // Null-terminated, as main() receives it; valid while this object lives.
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> text_;
  std::vector<char*> pointers_;
};

}  // namespace cf
