#pragma once
// The client's settings as options of the program.
#include <string>
#include <string_view>

#include "service/core/settings.h"

namespace CLI {
class App;
}

namespace cf::service {

// The web address of a standalone service on `host`: http://host:25580, an IPv6 host in brackets.
std::string web_address_of(std::string_view host);

// With --host and no --web-address, the web address is that host's (web_address_of).
void add_service_options(CLI::App& app, ServiceSettings& settings);

}  // namespace cf::service
