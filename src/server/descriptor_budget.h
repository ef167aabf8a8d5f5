#pragma once
// The game connections that the process's descriptor limit has room for, beside what the rest
// of the server keeps open: the data folder, the registration page's sockets, the loop itself.
#include <cstddef>

namespace cf::server {

// Raises the process's soft open-file limit as far as the hard one allows, up to what the
// connection bound and the rest of the server need. The server program calls it at its start;
// a service embedded in the game leaves the game's limit as it is.
void raise_descriptor_limit();

// The connection cap that stays below the open-file limit as it stands, logged where it is
// below the bound.
std::size_t connection_cap();

}  // namespace cf::server
