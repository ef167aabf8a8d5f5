#pragma once
// SHA-512 (FIPS 180-4), and the digest of a text as the login sends it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cf::wire {

using Sha512Digest = std::array<std::uint8_t, 64>;

Sha512Digest sha512(std::string_view bytes);
// 128 lower-case hexadecimal digits.
std::string to_hex(const Sha512Digest& digest);

// The login digests one byte per character, the low eight bits of its code, so a text is
// decoded from UTF-8 first (a byte that is not valid UTF-8 counts as its own character).
std::string character_low_bytes(std::string_view utf8);
std::size_t character_count(std::string_view utf8);
// sha512 of character_low_bytes(text), in hexadecimal.
std::string orv_sha512(std::string_view utf8);

}  // namespace cf::wire
