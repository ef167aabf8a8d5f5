#pragma once
// Sealing of small secrets (the remembered password) to the Windows user account, through the
// system's data protection: only the same user on the same machine can open them again, so the
// sealed bytes may sit in a plain save file. Other systems keep such secrets in their keyring.
#ifdef _WIN32
#include <optional>
#include <string>
#include <string_view>

namespace cf {

std::optional<std::string> seal_for_user(std::string_view plain);
// Empty when the bytes were sealed by another user or machine, or were changed.
std::optional<std::string> open_for_user(std::string_view sealed);

}  // namespace cf
#endif
