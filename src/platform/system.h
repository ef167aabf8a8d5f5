#pragma once
#include <functional>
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
  // An address that the system cannot open, at once or once its opener has given up, goes to
  // the reporter, so that the player can open it by hand.
  bool open_url(std::string_view url);
  const std::vector<std::string>& opened_urls() const { return opened_; }
  void set_unopened_reporter(std::function<void(const std::string&)> report) {
    report_unopened_ = std::move(report);
  }
  // Reports the addresses whose opener has given up since the last call; once a frame.
  void collect_unopened();
  std::vector<std::string> parameters;  // the program's command line

 private:
  Backend& backend_;
  bool phone_;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> report_unopened_;
};

}  // namespace cf
