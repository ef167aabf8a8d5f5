#pragma once
// A console program's wait for the user's request to stop: SIGINT or SIGTERM, or on Windows the
// console's Ctrl+C, Ctrl+Break, close, log-off or shut-down.
namespace cf {

class StopRequest final {
 public:
  // Made before any thread starts, so that the request reaches the waiting thread alone.
  StopRequest();
  ~StopRequest();
  StopRequest(const StopRequest&) = delete;
  StopRequest& operator=(const StopRequest&) = delete;

  // Blocks until the request arrives; returns its signal number (SIGINT for Ctrl+C, else SIGTERM on
  // Windows).
  int wait();
};

}  // namespace cf
