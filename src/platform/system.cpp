#include "platform/system.h"

#include <algorithm>
#include <cctype>

#include "platform/backend.h"

namespace cf {
namespace {

// Only web addresses go to the browser, and only whole ones: no spaces or control characters
// that a launcher could read as something else.
bool is_web_address(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
  };
  std::string head = lower(url.substr(0, 8));
  std::size_t rest;
  if (head.starts_with("https://"))
    rest = 8;
  else if (head.starts_with("http://"))
    rest = 7;
  else
    return false;
  if (url.size() <= rest) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '`';
  });
}

}  // namespace

bool System::open_url(std::string_view url) {
  if (!is_web_address(url)) return false;
  if (!backend_.launch_browser(url)) {
    if (report_unopened_) report_unopened_(std::string(url));
    return false;
  }
  opened_.emplace_back(url);
  return true;
}

void System::collect_unopened() {
  for (const std::string& url : backend_.take_unopened())
    if (report_unopened_) report_unopened_(url);
}

}  // namespace cf
