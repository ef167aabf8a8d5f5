#include "server/password_hash.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace cf::server {

namespace {
// Moderate cost: about 19 MiB and two passes, so a login stays well under a second.
constexpr unsigned long long kOps = 2;
constexpr std::size_t kMemory = std::size_t{19} << 20;

// One byte per character: the low eight bits of each decoded code point.
std::string low_bytes(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t len = 1;
    std::uint32_t cp = c;
    if (c >= 0xF0) {
      len = 4;
      cp = c & 0x07u;
    } else if (c >= 0xE0) {
      len = 3;
      cp = c & 0x0Fu;
    } else if (c >= 0xC0) {
      len = 2;
      cp = c & 0x1Fu;
    }
    for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    out.push_back(static_cast<char>(cp & 0xFFu));
    i += len;
  }
  return out;
}
}  // namespace

std::string first_login_digest(std::string_view utf8_password, std::string_view salt_a) {
  const std::string bytes = low_bytes(utf8_password) + std::string(salt_a);
  unsigned char out[crypto_hash_sha512_BYTES];
  crypto_hash_sha512(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : out) {
    hex.push_back(kHex[b >> 4]);
    hex.push_back(kHex[b & 15]);
  }
  return hex;
}

std::string hash_digest(std::string_view digest) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  std::vector<char> out(crypto_pwhash_STRBYTES);
  if (crypto_pwhash_str_alg(out.data(), digest.data(), digest.size(), kOps, kMemory,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("out of memory while hashing");
  }
  return std::string(out.data());
}

bool verify_digest(std::string_view stored_hash, std::string_view digest) {
  if (sodium_init() < 0) return false;
  const std::string stored(stored_hash);
  return crypto_pwhash_str_verify(stored.c_str(), digest.data(), digest.size()) == 0;
}

}  // namespace cf::server
