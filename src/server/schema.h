#pragma once
#include "server/database.h"

namespace cf::server {

// Creates the tables that are missing; never drops or rewrites data.
void apply_schema(Database& db);

}  // namespace cf::server
