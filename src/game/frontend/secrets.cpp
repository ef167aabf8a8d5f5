/*
 * Turns a password into a SealedSecret that can stand in a file, and back. seal tries the system's
 * keeper if allowed and falls back to a secretbox under the key file; the store name it returns
 * tells open and forget which way was taken. Both box paths get their key from key(), but only
 * seal may create one.
 */
#include "game/frontend/secrets.h"

#include <sodium.h>

#include <fstream>
#include <iterator>

#include "platform/base/base64.h"
#include "platform/ini.h"
#include "platform/system_secrets.h"

namespace cf::front {

// A file of exactly the key's size is taken as the key. Anything else counts as no key, and with
// create set it is replaced by a new random one, after which boxes sealed under an earlier key no
// longer open.
std::optional<std::string> Secrets::key(bool create) {
  if (sodium_init() < 0) return std::nullopt;
  std::ifstream in(key_file_, std::ios::binary);
  std::string k((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (k.size() == crypto_secretbox_KEYBYTES) return k;
  if (!create) return std::nullopt;
  k.assign(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(k.data(), k.size());
  // The key is handed out only once it is on disk and restricted to its owner; a box sealed under
  // a key that was not stored could not be opened after a restart.
  if (!write_file_atomically(key_file_, k, nullptr, FileAccess::OwnerOnly)) return std::nullopt;
  if (!restrict_to_owner(key_file_)) return std::nullopt;
  return k;
}

std::optional<SealedSecret> Secrets::seal(const std::string& account, const std::string& password) {
  if (use_keyring_) {
    if (auto kept = keep_system_secret(account, password)) {
      return SealedSecret{std::string(system_secret_store()), *kept};
    }
  }
  auto k = key(true);
  if (!k) return std::nullopt;
  // The layout is nonce, then tag and cipher text: 24 + 16 bytes and the password's length, so 8
  // characters give 48 bytes before Base64.
  std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  // The key is used again for every seal, so each box needs a fresh nonce: secretbox loses its
  // secrecy when a nonce repeats under one key.
  randombytes_buf(bytes, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                        bytes, reinterpret_cast<const unsigned char*>(k->data()));
  return SealedSecret{"box", base64_encode(out)};
}

std::optional<std::string> Secrets::open(const std::string& account, const SealedSecret& s) {
  if (s.store == system_secret_store()) {
    return use_keyring_ ? recover_system_secret(account, s.sealed) : std::nullopt;
  }
  if (s.store != "box") return std::nullopt;
  auto raw = base64_decode(s.sealed);
  // No key is created here, as a new one could not open an old box.
  auto k = key(false);
  // The size check must come before the subtraction below, which would wrap around for a shorter
  // input.
  if (!raw || !k || raw->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
  std::string out(raw->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  // A non-zero result means that the tag does not match, through another key or changed bytes, and
  // no text is given out.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()),
                                 bytes + crypto_secretbox_NONCEBYTES,
                                 raw->size() - crypto_secretbox_NONCEBYTES, bytes,
                                 reinterpret_cast<const unsigned char*>(k->data())) != 0)
    return std::nullopt;
  return out;
}

void Secrets::forget(const std::string& account, const SealedSecret& s) {
  // A box needs nothing here: its bytes lie with the caller, and the key file stays for later
  // seals.
  if (s.store == system_secret_store() && use_keyring_) forget_system_secret(account);
}

}  // namespace cf::front
