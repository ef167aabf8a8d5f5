/*
 * Ties the database, the hub, the game port and the registration page to one io_context and runs
 * it, on the caller's thread or on its own. Starting opens the data, builds the hub and binds the
 * ports; connections are served once the loop runs. The page's registrations and the closing of
 * connections are posted to that loop, so the hub is used there.
 */
#include "server/server.h"

#include <fmt/core.h>

#include <asio.hpp>
#include <future>
#include <stdexcept>

#include "server/accept_errors.h"
#include "server/database.h"
#include "server/hub.h"
#include "server/interval_log.h"
#include "server/schema.h"
#include "server/web_page.h"

namespace cf::server {

namespace {
constexpr std::string_view kDatabaseFile = "orvane.sqlite";

std::unique_ptr<Database> open_data(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw std::runtime_error(ec.message());
  auto db = std::make_unique<Database>(dir / kDatabaseFile);
  apply_schema(*db);
  return db;
}
}  // namespace

// Members are destroyed in reverse order, which this order relies on: the page goes before the hub
// it calls, the hub before the database it refers to, and io, which the sockets and timers use,
// goes last.
struct Server::Parts {
  asio::io_context io;
  std::unique_ptr<Database> db;
  std::unique_ptr<Hub> hub;
  asio::ip::tcp::acceptor acceptor{io};
  asio::steady_timer accept_retry{io};
  IntervalLog accept_log{kAcceptLogInterval};
  std::unique_ptr<WebPage> web;
  bool stopped = false;

  void accept() {
    // One accept is pending at a time, and each handler starts the next. Closing the acceptor ends
    // the chain with operation_aborted.
    acceptor.async_accept([this](const asio::error_code& ec, asio::ip::tcp::socket socket) {
      if (ec == asio::error::operation_aborted) return;
      if (!ec) {
        hub->accept(std::move(socket));
        accept();
        return;
      }
      note_accept_failure(ec);
      // A peer gone before its accept (which Windows reports) leaves nothing to wait for.
      if (!accept_needs_a_wait(ec)) {
        accept();
        return;
      }
      // Out of descriptors: the others are served meanwhile, and the connection waits in the
      // backlog for the next try.
      accept_retry.expires_after(kAcceptRetry);
      accept_retry.async_wait([this](const asio::error_code& e) {
        // A cancelled wait reports an error, so stopping does not start another accept.
        if (!e) accept();
      });
    });
  }

  void note_accept_failure(const asio::error_code& ec) {
    if (const auto more = accept_log.note())
      fmt::print("accept failed: {}{}\n", ec.message(), *more);
  }
};

Server::Server(ServerSettings settings) : settings_(std::move(settings)) {}

// A stop() called on the loop's own thread cannot join it, so the join is made up for here:
// destroying a std::thread that is still joinable ends the program.
Server::~Server() {
  stop();
  if (thread_.joinable()) thread_.join();
}

std::string Server::database_path() const {
  return (settings_.data_dir / kDatabaseFile).string();
}

void Server::start() {
  parts_ = std::make_unique<Parts>();
  try {
    parts_->db = open_data(settings_.data_dir);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("cannot use the data folder ") +
                             settings_.data_dir.string() + ": " + e.what());
  }
  parts_->hub = std::make_unique<Hub>(parts_->io, settings_, *parts_->db);
  asio::error_code ec;
  const auto address = asio::ip::make_address(settings_.bind, ec);
  if (ec) throw std::runtime_error("cannot bind to " + settings_.bind + ": not an address");
  const asio::ip::tcp::endpoint endpoint(address, settings_.port);
  auto& acceptor = parts_->acceptor;
  // Each step runs only while `ec` is clear, so the message names the first failure. The reuse
  // option has to be set before bind to have an effect.
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    throw std::runtime_error(
        fmt::format("cannot listen on {}:{}: {}", settings_.bind, settings_.port, ec.message()));
  }
  if (settings_.web_enabled) {
    // Blocks its caller until the loop has answered, so it must not be called on the loop's
    // thread, which would then wait for itself. The promise is shared because the hub may answer
    // after the posted handler has returned.
    parts_->web = std::make_unique<WebPage>([this](Registration r, std::string from) {
      auto done = std::make_shared<std::promise<RegisterStatus>>();
      auto result = done->get_future();
      asio::post(parts_->io, [this, r = std::move(r), from = std::move(from), done]() mutable {
        parts_->hub->register_account(std::move(r), std::move(from),
                                      [done](RegisterStatus s) { done->set_value(s); });
      });
      return result.get();
    });
    parts_->web->start(settings_.bind, settings_.web_port);
  }
  parts_->accept();
}

void Server::run() {
  if (!parts_) start();
  parts_->io.run();
}

void Server::run_in_background() {
  if (!parts_) start();
  thread_ = std::thread([this] { parts_->io.run(); });
}

void Server::stop() {
  if (!parts_ || parts_->stopped) return;
  parts_->stopped = true;
  // The page stops while the loop still runs, since a request waiting for its registration result
  // can be answered only by the loop.
  if (parts_->web) parts_->web->stop();
  // Posted because the acceptor, the timer and the hub belong to the loop's thread. io.stop()
  // comes last, as handlers still queued after it do not run.
  asio::post(parts_->io, [this] {
    asio::error_code ec;
    parts_->acceptor.close(ec);
    parts_->accept_retry.cancel();
    parts_->hub->close_all();
    parts_->io.stop();
  });
  // A thread cannot join itself. After run(), thread_ is empty and stop() returns without waiting
  // for the loop to end.
  if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

std::uint16_t Server::port() const {
  asio::error_code ec;
  // Asks the socket and not the settings, so a configured port of 0 gives the port the system
  // picked; on an error the endpoint is empty and the port 0.
  return parts_ ? parts_->acceptor.local_endpoint(ec).port() : 0;
}

std::uint16_t Server::web_port() const {
  return parts_ && parts_->web ? static_cast<std::uint16_t>(parts_->web->port()) : 0;
}

}  // namespace cf::server
