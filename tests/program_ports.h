#pragma once
// A program that a test started, waited for until it listens: by what it does, not by a fixed
// time, so that a loaded machine or a sanitized build that starts slowly fails nothing.
#ifndef _WIN32
#include <sys/wait.h>

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <random>
#include <thread>

#include "platform/blocking_socket.h"

namespace cf::test {

// A port that nothing listens on, from below the kernel's range of ephemeral ports. A test that
// stops a program and starts it again on its port would otherwise lose the port now and then, in
// between, to another test's free port or to the local end of some test's connection.
inline std::uint16_t free_port() {
  unsigned ephemeral_from = 32768;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> ephemeral_from;
  asio::io_context io;
  constexpr unsigned kFrom = 10000;
  if (ephemeral_from > kFrom + 1000) {
    static std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<unsigned> port(kFrom, ephemeral_from - 1);
    for (int tries = 0; tries < 1000; ++tries) {
      const auto candidate = static_cast<std::uint16_t>(port(pick));
      asio::ip::tcp::acceptor a(io);
      asio::error_code ec;
      a.open(asio::ip::tcp::v4(), ec);
      if (!ec) a.bind({asio::ip::make_address("127.0.0.1"), candidate}, ec);
      if (!ec) return candidate;
    }
  }
  asio::ip::tcp::acceptor a(io, {asio::ip::make_address("127.0.0.1"), 0});
  return a.local_endpoint().port();
}

inline bool port_answers(std::uint16_t port) {
  asio::io_context io;
  asio::ip::tcp::socket s(io);
  asio::error_code ec;
  blocking::connect(s, {asio::ip::make_address("127.0.0.1"), port}, ec);
  return !ec;
}

// True once every port answers; false when the program ended first, or after a minute.
inline bool wait_until_listening(pid_t pid, std::initializer_list<std::uint16_t> ports) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    bool all = true;
    for (std::uint16_t port : ports)
      all = all && port_answers(port);
    if (all) return true;
    // Still running? Asked without reaping it, so that its owner can still wait for it.
    siginfo_t info{};
    const int asked = blocking::retry_system_call(
        [&] { return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT); });
    if (asked != 0 || info.si_pid == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace cf::test
#endif
