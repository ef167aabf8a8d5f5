#pragma once
// The game connections that the process's descriptor limit has room for, beside what the rest
// of the server keeps open: the data folder, the registration page's sockets, the loop itself.
#include <cstddef>

namespace cf::server {

// Raises the soft descriptor limit as far as the hard one allows and the bound needs, then
// answers the connection cap that stays below it.
std::size_t connection_cap();

}  // namespace cf::server
