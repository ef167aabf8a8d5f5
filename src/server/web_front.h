#pragma once
// The registration page's connections. Each request is read whole, within a deadline and a
// bound on its size, on one thread that waits for all of them at once; only then does a worker
// answer it from the bytes read, and the answer goes back from that thread too, within a
// deadline. So a slow or endless sender, or a reader who never reads, holds no worker and no one
// else's page, and a connection past the bound closes the one that has waited longest.
#include <httplib.h>

#include <asio.hpp>
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "server/accept_errors.h"
#include "server/interval_log.h"

namespace cf::server {

// The page's routes, answering a request already read.
class WebRoutes final : public httplib::Server {
 public:
  WebRoutes();
  void answer(httplib::Stream& request);
};

// How long a whole request of `bytes` is: its headers and the body they announce. Nullopt while
// the headers are not whole; a body announced above `max_body` is not waited for.
std::optional<std::size_t> request_length(std::string_view bytes, std::size_t max_body);

class WebFront final {
 public:
  explicit WebFront(WebRoutes& routes);
  ~WebFront();
  WebFront(const WebFront&) = delete;
  WebFront& operator=(const WebFront&) = delete;

  // Binds; the error names why not. Port 0 picks one.
  asio::error_code bind(const std::string& host, int port);
  int port() const;
  void run_in_background();
  void stop();

 private:
  struct Incoming;
  void accept();
  void read(const std::shared_ptr<Incoming>& in);
  void hand_over(const std::shared_ptr<Incoming>& in);
  void send(const std::shared_ptr<Incoming>& in);
  void linger(const std::shared_ptr<Incoming>& in);
  void discard(const std::shared_ptr<Incoming>& in);
  // Closes an answered connection.
  void finish(const std::shared_ptr<Incoming>& in);
  // Takes its own hold: the list's may be the last.
  void drop(std::shared_ptr<Incoming> in);

  WebRoutes& routes_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  asio::steady_timer accept_retry_{io_};
  IntervalLog accept_log_{kAcceptLogInterval};
  std::list<std::shared_ptr<Incoming>> waiting_;  // oldest first
  std::size_t answering_ = 0;                     // handed to a worker, until closed
  asio::thread_pool workers_;
  std::thread thread_;
};

}  // namespace cf::server
