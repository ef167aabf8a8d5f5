#pragma once
// The client's settings as options of the program.
#include "service/core/settings.h"

namespace CLI {
class App;
}

namespace cf::service {

void add_service_options(CLI::App& app, ServiceSettings& settings);

}  // namespace cf::service
