#pragma once
// What the host does from the command line on the data folder, also while the server runs:
// the running server takes the change in within a second.
#include <filesystem>
#include <string>

namespace cf::server {

// False when no account has that name.
bool host_make_moderator(const std::filesystem::path& data_dir, const std::string& name);
// A value that reads whole as a number is stored as a number, anything else as text. False when
// the store has no room for it: nothing is stored.
bool host_store(const std::filesystem::path& data_dir, const std::string& section,
                const std::string& key, const std::string& value);

}  // namespace cf::server
