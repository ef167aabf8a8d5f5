#pragma once
// Faults in window documents and in the engine's own calls are fatal: the frame loop turns the
// exception into the fatal error dialog and the end of the game.
#include <string>

#include "platform/dialogs.h"

namespace cf::layout {

[[noreturn]] inline void fatal(const std::string& text) {
  throw FatalGameError(text);
}

}  // namespace cf::layout
