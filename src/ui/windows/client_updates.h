#pragma once
// This client's own update operations: it cannot fetch or prepare an update, so starting one and
// asking for its progress end the game with their fatal errors.
#include <functional>

#include "ui/windows/service_port.h"
#include "ui/windows/update_operations.h"

namespace cf::windows {

class ClientUpdates final : public UpdateOperations {
 public:
  // `check` is the client's answer to whether the service announced an update.
  ClientUpdates(ServicePort& service, std::function<int()> check)
      : service_(service), check_(std::move(check)) {}

  int check() override { return check_ ? check_() : -1; }
  void start() override {
    service_.fatal(
        "orv_update_start is not supported in the Networking API version of Orvane Server :(");
  }
  double progress() override {
    service_.fatal(
        "orv_update_progress is not supported in the Networking API version of Orvane Server :(");
    return 0;  // the fatal error does not return
  }
  void apply() override {
    if (applied_) return;
    applied_ = true;
    if (end_game_) end_game_();
  }
  void set_end_game(std::function<void()> end) { end_game_ = std::move(end); }

 private:
  ServicePort& service_;
  std::function<int()> check_;
  std::function<void()> end_game_;
  bool applied_ = false;
};

}  // namespace cf::windows
