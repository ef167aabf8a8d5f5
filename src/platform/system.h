#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cf {

class Backend;
enum class OsType : std::uint8_t { Windows, Android };

// The system outside the game.
class System {
 public:
  explicit System(Backend& backend, bool phone) : backend_(backend), phone_(phone) {}
  OsType os_type() const { return phone_ ? OsType::Android : OsType::Windows; }
  // Opens an http or https address in the browser, never through a shell; false otherwise.
  bool open_url(std::string_view url);
  const std::vector<std::string>& opened_urls() const { return opened_; }
  std::vector<std::string> parameters;  // the program's command line

 private:
  Backend& backend_;
  bool phone_;
  std::vector<std::string> opened_;
};

}  // namespace cf
