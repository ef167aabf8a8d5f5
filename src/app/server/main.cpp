// orvane-server: parses the options, then serves until asked to stop, or runs one of the
// host's commands on the data folder.
#include <fmt/core.h>

#include <cstdio>
#include <exception>
#include <variant>

#include "app/server/options.h"
#include "platform/program_arguments.h"
#include "platform/stop_request.h"
#include "server/descriptor_budget.h"
#include "server/host_commands.h"
#include "server/own_addresses.h"
#include "server/server.h"
#include "server/web_page.h"

namespace {

int run_command(const cf::app::Options& o) {
  const auto& c = o.command;
  if (c.kind == cf::app::HostCommand::Kind::moderator) {
    if (!cf::server::host_make_moderator(o.settings.data_dir, c.name)) {
      fmt::print(stderr, "orvane-server: no account is named {}\n", c.name);
      return 1;
    }
    fmt::print("{} is a moderator from the next login on\n", c.name);
    return 0;
  }
  if (!cf::server::host_store(o.settings.data_dir, c.section, c.key, c.value)) {
    fmt::print(stderr, "orvane-server: the game store has no room for {}>{}; nothing was stored\n",
               c.section, c.key);
    return 1;
  }
  fmt::print("{}>{} = {}\n", c.section, c.key, c.value);
  return 0;
}

void announce(const cf::server::Server& server) {
  const auto& s = server.settings();
  // Bound to every address, the lines name the addresses that other machines can open.
  const auto hosts = cf::server::reachable_hosts(s.bind);
  if (hosts.empty()) {
    fmt::print("orvane-server listening on every address, port {}, for the game\n", server.port());
    if (s.web_enabled)
      fmt::print("registration page: {}, ADDRESS being {}\n",
                 cf::server::registration_address("ADDRESS", server.web_port()),
                 cf::server::kFindAddressesHint);
  }
  for (const std::string& host : hosts)
    fmt::print("orvane-server listening on {} for the game\n",
               cf::server::host_and_port(host, server.port()));
  if (s.web_enabled) {
    for (const std::string& host : hosts)
      fmt::print("registration page: {}\n",
                 cf::server::registration_address(host, server.web_port()));
  }
  fmt::print("data: {}\n", server.database_path());
  if (s.bind.rfind("127.", 0) == 0 || s.bind == "::1" || s.bind == "localhost") {
    fmt::print(
        "bound to loopback: only this machine can connect; to open it to other machines, "
        "start with --bind 0.0.0.0 and allow ports {} and {} through the firewall\n",
        server.port(), server.web_port());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // The log is read after a crash too: each line goes out as it is printed, not when a buffer
  // fills. Windows takes line buffering for full buffering, so there nothing is held.
#ifdef _WIN32
  std::setvbuf(stdout, nullptr, _IONBF, 0);
#else
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
#endif
  try {
    cf::ProgramArguments arguments(argc, argv);
    auto parsed = cf::app::parse_options(arguments.argc(), arguments.argv());
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    const auto& options = std::get<cf::app::Options>(parsed);
    if (options.command.kind != cf::app::HostCommand::Kind::serve) return run_command(options);
    // The stop request waits for this thread alone, so that it stops the server cleanly.
    cf::StopRequest stop;
    cf::server::raise_descriptor_limit();
    cf::server::Server server(options.settings);
    server.start();
    announce(server);
    server.run_in_background();
    int received = stop.wait();
    fmt::print("stopping on signal {}\n", received);
    server.stop();
    return 0;
  } catch (const std::exception& e) {
    fmt::print(stderr, "orvane-server: {}\n", e.what());
    return 1;
  }
}
