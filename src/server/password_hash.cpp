/*
 * Turns a password into its login digest, and hashes and checks such digests with libsodium. The
 * stored string carries its own salt and cost, so checking needs no other data, and changing the
 * costs here leaves older hashes verifiable.
 */
#include "server/password_hash.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

#include "service/wire/sha512.h"

namespace cf::server {

namespace {
// Moderate cost: about 19 MiB and two passes, so a login stays well under a second.
constexpr unsigned long long kOps = 2;
constexpr std::size_t kMemory = std::size_t{19} << 20;
}  // namespace

std::string first_login_digest(std::string_view utf8_password, std::string_view salt_a) {
  return wire::orv_sha512(std::string(utf8_password) + std::string(salt_a));
}

std::string hash_digest(std::string_view digest) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  std::vector<char> out(crypto_pwhash_STRBYTES);
  if (crypto_pwhash_str_alg(out.data(), digest.data(), digest.size(), kOps, kMemory,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("out of memory while hashing");
  }
  // The buffer has a fixed size and ends in zeros; building from the pointer stops at the first
  // one.
  return std::string(out.data());
}

bool verify_digest(std::string_view stored_hash, std::string_view digest) {
  if (sodium_init() < 0) return false;
  // libsodium wants a terminated string, which a view does not promise.
  const std::string stored(stored_hash);
  return crypto_pwhash_str_verify(stored.c_str(), digest.data(), digest.size()) == 0;
}

}  // namespace cf::server
