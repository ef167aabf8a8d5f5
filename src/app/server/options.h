#pragma once
// The command line and configuration file of orvane-server.
#include <optional>
#include <string>
#include <variant>

#include "server/settings.h"

namespace cf::app {

// The lobby's room number until the game fixes it: the game passes its own to the embedded
// server, and a standalone host sets --lobby-room to match the game it serves.
inline constexpr int kDefaultLobbyRoom = 3;

struct HostCommand {
  enum class Kind { serve, moderator, store } kind = Kind::serve;
  std::string name;
  std::string section;
  std::string key;
  std::string value;
};

struct Options {
  server::ServerSettings settings;
  HostCommand command;
};

// Parses argv; on --help, --version or a bad option it prints and returns the exit code.
std::variant<Options, int> parse_options(int argc, char** argv);

}  // namespace cf::app
