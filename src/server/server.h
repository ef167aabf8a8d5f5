#pragma once
// The whole service in one object: the game port, the registration page and the data folder.
// `start` binds both ports and throws with a clear message when it cannot; the game embeds it
// with `run_in_background`.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "server/settings.h"

namespace cf::server {

class Server final {
 public:
  explicit Server(ServerSettings settings);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Opens the data folder and binds the ports; throws std::runtime_error on failure.
  void start();
  // Serves on the calling thread until `stop`.
  void run();
  void run_in_background();
  // Safe from any thread, a signal handler's loop included.
  void stop();

  std::uint16_t port() const;
  std::uint16_t web_port() const;
  const ServerSettings& settings() const { return settings_; }
  std::string database_path() const;

 private:
  struct Parts;
  ServerSettings settings_;
  std::unique_ptr<Parts> parts_;
  std::thread thread_;
};

}  // namespace cf::server
