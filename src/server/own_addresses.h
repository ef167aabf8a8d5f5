#pragma once
// Where other machines find a service: a service bound to every address (0.0.0.0 or ::) is
// reached at this machine's own addresses, which the bound address does not name.
#include <string>
#include <vector>

namespace cf::server {

// True for 0.0.0.0 and ::, which stand for every address of the machine.
bool binds_every_address(const std::string& bind);

// The hosts at which a service bound to `bind` is reached from other machines: for 0.0.0.0
// this machine's IPv4 addresses, for :: its IPv6 ones (and on Linux, where such a socket takes
// IPv4 too, its IPv4 ones), loopback and link-local left out; for any other address that
// address itself. Empty when none is found.
std::vector<std::string> reachable_hosts(const std::string& bind);

// "host:port", an IPv6 host in brackets.
std::string host_and_port(const std::string& host, int port);

// Said where no address of this machine could be found.
inline constexpr const char* kFindAddressesHint =
    "this machine's address, which `ip address` (Linux) or `ipconfig` (Windows) shows";

}  // namespace cf::server
