#pragma once
// Blocking socket calls that carry on through signals. A signal whose handler was installed
// without SA_RESTART (a fuzzer's timeout alarm, a toolkit's quit handler) makes a blocking call
// that is waiting fail with "Interrupted system call", having done nothing or part of a
// transfer: these calls take up where it stopped. The programs' asynchronous paths need none of
// this (Asio retries their calls itself), nor do non-blocking calls, which never wait.
#include <asio.hpp>

#include <cerrno>
#include <cstddef>
#include <system_error>
#include <type_traits>
#include <utility>

namespace cf::blocking {

// Calls `call(ec)` until it ends otherwise than by a signal, and answers what it answers.
template <class Call>
auto retry(asio::error_code& ec, Call&& call) -> decltype(call(ec)) {
  for (;;) {
    ec = {};
    if constexpr (std::is_void_v<decltype(call(ec))>) {
      call(ec);
      if (ec != asio::error::interrupted) return;
    } else {
      auto result = call(ec);
      if (ec != asio::error::interrupted) return result;
    }
  }
}

// The same for a system call that answers -1 and sets errno.
template <class Call>
auto retry_system_call(Call&& call) -> decltype(call()) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// The throwing form of a call that takes an error code.
template <class Call>
auto or_throw(const char* what, Call&& call) -> decltype(call(std::declval<asio::error_code&>())) {
  asio::error_code ec;
  if constexpr (std::is_void_v<decltype(call(ec))>) {
    call(ec);
    if (ec) throw std::system_error(ec, what);
  } else {
    auto result = call(ec);
    if (ec) throw std::system_error(ec, what);
    return result;
  }
}

// A connect that a signal cut short goes on in the background: made again, it waits for that
// same attempt, or says that it is already connected, which is success.
template <class Socket>
void connect(Socket& s, const typename Socket::endpoint_type& to, asio::error_code& ec) {
  retry(ec, [&](asio::error_code& e) { s.connect(to, e); });
  if (ec == asio::error::already_connected) ec = {};
}

template <class Socket>
void connect(Socket& s, const typename Socket::endpoint_type& to) {
  or_throw("connect", [&](asio::error_code& ec) { connect(s, to, ec); });
}

template <class Acceptor, class Socket>
void accept(Acceptor& a, Socket& s, asio::error_code& ec) {
  retry(ec, [&](asio::error_code& e) { a.accept(s, e); });
}

template <class Acceptor, class Socket>
void accept(Acceptor& a, Socket& s) {
  or_throw("accept", [&](asio::error_code& ec) { accept(a, s, ec); });
}

template <class Acceptor>
auto accept(Acceptor& a) {
  return or_throw("accept", [&](asio::error_code& ec) {
    return retry(ec, [&](asio::error_code& e) { return a.accept(e); });
  });
}

// All of the bytes, or fewer with the error that stopped them.
template <class Stream>
std::size_t write(Stream& s, asio::const_buffer bytes, asio::error_code& ec) {
  std::size_t done = 0;
  retry(ec, [&](asio::error_code& e) { done += asio::write(s, bytes + done, e); });
  return done;
}

template <class Stream>
std::size_t write(Stream& s, asio::const_buffer bytes) {
  return or_throw("write", [&](asio::error_code& ec) { return write(s, bytes, ec); });
}

// The buffer filled, or less with the error that stopped it.
template <class Stream>
std::size_t read(Stream& s, asio::mutable_buffer into, asio::error_code& ec) {
  std::size_t done = 0;
  retry(ec, [&](asio::error_code& e) { done += asio::read(s, into + done, e); });
  return done;
}

template <class Stream>
std::size_t read(Stream& s, asio::mutable_buffer into) {
  return or_throw("read", [&](asio::error_code& ec) { return read(s, into, ec); });
}

template <class Stream>
std::size_t read_some(Stream& s, asio::mutable_buffer into, asio::error_code& ec) {
  return retry(ec, [&](asio::error_code& e) { return s.read_some(into, e); });
}

}  // namespace cf::blocking
