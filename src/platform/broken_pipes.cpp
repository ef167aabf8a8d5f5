/*
 * Ignores SIGPIPE process-wide, so writes to closed pipes return EPIPE.
 */
#include "platform/broken_pipes.h"

#include <csignal>

namespace cf {

void ignore_broken_pipes() {
#ifndef _WIN32
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace cf
