#pragma once
// The registration page on the web port: one form under the same rules as the game's own
// registration, taking only what the game's login form can type.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/account_rules.h"

namespace cf::server {

class WebRoutes;
class WebFront;

// Registers and waits for the answer; called on the page's own thread.
using RegisterFn = std::function<RegisterStatus(Registration, std::string address)>;

class WebPage final {
 public:
  explicit WebPage(RegisterFn register_fn);
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // Binds; throws std::runtime_error when the port is taken. Port 0 picks one.
  void start(const std::string& host, int port);
  void stop();
  int port() const { return port_; }

 private:
  RegisterFn register_;
  std::unique_ptr<WebRoutes> http_;
  std::unique_ptr<WebFront> front_;
  int port_ = 0;
};

// The address of the page on a host and port, as a browser opens it.
std::string registration_address(const std::string& host, int port);

// The page with the form, its fields filled from `name` and `mail`, and a result line.
std::string registration_page(const std::string& name, const std::string& mail,
                              const std::string& message, bool success);
std::string escape_html(const std::string& text);
// The password as the game's login form would hold it ("#" is kept as "\#"), or nullopt when
// the form could not type it.
std::optional<std::string> game_typed_password(const std::string& typed);

}  // namespace cf::server
