#pragma once
// Keeps the remembered password out of the save files' plain text: with the system's keeper of
// secrets when there is one (the desktop keyring, or Windows' data protection), else sealed
// (libsodium's secretbox) under a key file that only the user can read. What is written to
// account.ini is a reference or the sealed bytes, never the password.
#include <filesystem>
#include <optional>
#include <string>

namespace cf::front {

// What stands in account.ini for a password.
struct SealedSecret {
  std::string store;   // "keyring", "dpapi" or "box"
  std::string sealed;  // dpapi: Base64 of the sealed bytes; box: Base64 of nonce and cipher text
};

class Secrets final {
 public:
  // `key_file` holds the box's key; `use_keyring` tries the system's keeper first.
  Secrets(std::filesystem::path key_file, bool use_keyring)
      : key_file_(std::move(key_file)), use_keyring_(use_keyring) {}
  // Nothing when the password could not be kept at all.
  std::optional<SealedSecret> seal(const std::string& account, const std::string& password);
  // Nothing when it cannot be recovered.
  std::optional<std::string> open(const std::string& account, const SealedSecret& s);
  void forget(const std::string& account, const SealedSecret& s);

 private:
  std::optional<std::string> key(bool create);
  std::filesystem::path key_file_;
  bool use_keyring_;
};

}  // namespace cf::front
