#pragma once
// The client's notices through the message toast, filtered by the notice mask and, for the
// login, logout and friend notices, held back for two seconds after a login request.
#include <string_view>

#include "service/core/options.h"
#include "service/core/windows.h"

namespace cf::service {

class Notices final {
 public:
  Notices(Windows& windows, const ClientOptions& options) : windows_(windows), options_(options) {}

  void show(Notice notice, std::string_view text);
  void hold_back(int frames) { hide_frames_ = frames; }
  // Once a frame.
  void tick() {
    if (hide_frames_ > 0) --hide_frames_;
  }
  int held_frames() const { return hide_frames_; }

 private:
  Windows& windows_;
  const ClientOptions& options_;
  int hide_frames_ = 0;
};

}  // namespace cf::service
