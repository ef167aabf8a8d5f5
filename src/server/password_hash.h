#pragma once
// The first login digest and its Argon2id hash. Hashing is slow on purpose: call it off the loop.
#include <string>
#include <string_view>

namespace cf::server {

// SHA-512 of the password's characters (the low byte of each) and the salt, as the client
// computes it: 128 lower-case hex digits.
std::string first_login_digest(std::string_view utf8_password, std::string_view salt_a);

std::string hash_digest(std::string_view digest);
bool verify_digest(std::string_view stored_hash, std::string_view digest);

}  // namespace cf::server
