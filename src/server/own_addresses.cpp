#include "server/own_addresses.h"

#include <asio/ip/address.hpp>

#ifdef _WIN32
#include <iphlpapi.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <ifaddrs.h>
#include <netinet/in.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace cf::server {
namespace {

std::optional<asio::ip::address> address_of(const sockaddr* a) {
  if (a == nullptr) return std::nullopt;
  if (a->sa_family == AF_INET) {
    asio::ip::address_v4::bytes_type b;
    // The socket structure holds the address in network byte order, which is the order bytes_type
    // expects, so the bytes are copied without swapping.
    std::memcpy(b.data(), &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, b.size());
    return asio::ip::address_v4(b);
  }
  if (a->sa_family == AF_INET6) {
    asio::ip::address_v6::bytes_type b;
    std::memcpy(b.data(), &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, b.size());
    return asio::ip::address_v6(b);
  }
  return std::nullopt;
}

std::vector<asio::ip::address> own_addresses() {
  std::vector<asio::ip::address> out;
#ifdef _WIN32
  ULONG size = 16 * 1024;
  std::unique_ptr<char[]> buffer;
  ULONG result = ERROR_BUFFER_OVERFLOW;
  // `size` goes in and out: when the buffer is too small the call writes the size it needs, and
  // the next round allocates that. The list can grow between two calls, hence more than one retry.
  for (int tries = 0; tries < 3 && result == ERROR_BUFFER_OVERFLOW; ++tries) {
    buffer = std::make_unique<char[]>(size);
    result = GetAdaptersAddresses(
        AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
        nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()), &size);
  }
  if (result != NO_ERROR) return out;
  for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get()); a != nullptr; a = a->Next) {
    if (a->OperStatus != IfOperStatusUp) continue;
    for (auto* u = a->FirstUnicastAddress; u != nullptr; u = u->Next)
      if (auto ip = address_of(u->Address.lpSockaddr)) out.push_back(*ip);
  }
#else
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next)
    if (auto ip = address_of(i->ifa_addr)) out.push_back(*ip);
  freeifaddrs(list);
#endif
  return out;
}

bool reachable(const asio::ip::address& a) {
  if (a.is_loopback() || a.is_unspecified()) return false;
  if (a.is_v6()) {
    const auto v6 = a.to_v6();
    return !v6.is_link_local() && !v6.is_v4_mapped();
  }
  // 169.254/16: a link-local address, given where no address was handed out.
  return a.to_v4().to_bytes()[0] != 169 || a.to_v4().to_bytes()[1] != 254;
}

}  // namespace

bool binds_every_address(const std::string& bind) {
  asio::error_code ec;
  const auto a = asio::ip::make_address(bind, ec);
  return !ec && a.is_unspecified();
}

std::vector<std::string> reachable_hosts(const std::string& bind) {
  if (!binds_every_address(bind)) return {bind};
  // Text that does not parse has already returned above, so this throwing overload gets a valid
  // address.
  const bool v6 = asio::ip::make_address(bind).is_v6();
  // A socket on :: takes IPv4 too where the system's default says so: on Linux, not on Windows.
#ifdef _WIN32
  const bool v4 = !v6;
#else
  const bool v4 = true;
#endif
  std::vector<std::string> hosts;
  for (const auto& a : own_addresses()) {
    if (!reachable(a) || (a.is_v6() ? !v6 : !v4)) continue;
    std::string text = a.to_string();
    if (std::find(hosts.begin(), hosts.end(), text) == hosts.end())
      hosts.push_back(std::move(text));
  }
  return hosts;
}

std::string host_and_port(const std::string& host, int port) {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace cf::server
