#pragma once
// What both listening ports do when an accept fails. Out of descriptors or memory, the next
// accept waits a moment, so that the loop serves the others meanwhile and the connection waits
// in the backlog for the next try; any other failure (a peer gone before its accept, which
// Windows reports) is passed over at once. Failures are logged at most once an interval.
#include <asio.hpp>
#include <chrono>
#include <system_error>

namespace cf::server {

inline constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
inline constexpr auto kAcceptLogInterval = std::chrono::seconds(10);

inline bool accept_needs_a_wait(const asio::error_code& ec) {
  return ec == asio::error::no_descriptors || ec == asio::error::no_buffer_space ||
         ec == asio::error::no_memory || ec == std::errc::too_many_files_open_in_system;
}

}  // namespace cf::server
