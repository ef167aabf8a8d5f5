#pragma once
// The system's own keeper of a user's secrets: the desktop keyring elsewhere, which keeps the
// secret itself, and on Windows the user account's data protection, which seals it for the save.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cf {

// The name that a save records for a secret kept this way: "keyring" or "dpapi".
std::string_view system_secret_store();
// What the save keeps in the secret's place (nothing to keep for the keyring); nothing at all
// when the system could not keep it.
std::optional<std::string> keep_system_secret(const std::string& account,
                                              const std::string& secret);
std::optional<std::string> recover_system_secret(const std::string& account,
                                                 const std::string& kept);
void forget_system_secret(const std::string& account);

// Leaves a file readable and writable by its owner alone. A Windows user's own folders already
// are, by their access lists.
bool restrict_to_owner(const std::filesystem::path& file);

}  // namespace cf
