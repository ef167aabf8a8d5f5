#pragma once
// A TCP relay on loopback that holds every byte for a fixed delay in each direction and passes
// the stream on in pieces of random size, each its own write, as a slow and fragmenting network
// would. Seeded, so that a run's cuts repeat.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace cf::test {

class DelayProxy final {
 public:
  DelayProxy(std::uint16_t upstream_port, std::chrono::milliseconds delay, std::uint64_t seed);
  ~DelayProxy();
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;

  std::uint16_t port() const { return port_; }

 private:
  class Pipe;
  void accept();

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t upstream_port_;
  std::chrono::milliseconds delay_;
  std::mt19937_64 rng_;
  std::uint16_t port_ = 0;
  std::vector<std::weak_ptr<Pipe>> pipes_;
  std::thread thread_;
};

}  // namespace cf::test
