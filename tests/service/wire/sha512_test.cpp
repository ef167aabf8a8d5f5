/*
 * Checks the project's SHA-512 against fixed digests and against libsodium, the reference for the
 * other inputs. sha512 hashes bytes as they stand, while orv_sha512 first reduces each UTF-8
 * character to the low byte of its code and returns hex.
 */
#include "service/wire/sha512.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>

namespace cf::wire {
namespace {

std::string sodium_hex(std::string_view bytes) {
  Sha512Digest d{};
  crypto_hash_sha512(d.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return to_hex(d);
}

TEST(Sha512, StandardExamples) {
  EXPECT_EQ(to_hex(sha512("")),
            "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
            "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
  EXPECT_EQ(to_hex(sha512("abc")),
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
            "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
}

TEST(Sha512, MatchesLibsodiumAcrossBlockBoundaries) {
  ASSERT_GE(sodium_init(), 0);
  std::string text;
  // Passes the block ends at 128 and 256 bytes and the lengths just before them where the padding
  // needs another block. 37 is odd, so the added bytes run through all 256 values before one
  // repeats.
  for (int n = 0; n <= 300; ++n) {
    EXPECT_EQ(to_hex(sha512(text)), sodium_hex(text)) << n << " bytes";
    text.push_back(static_cast<char>((n * 37 + 11) & 0xFF));
  }
}

TEST(Sha512, TextsOf111And112CharactersEitherSideOfTheSecondBlock) {
  // 111 bytes, the 0x80 marker and 16 length bytes fill 128 exactly; 112 bytes push the padding
  // into a second block.
  for (const std::size_t n : {111u, 112u}) {
    const std::string text(n, 'a');
    EXPECT_EQ(orv_sha512(text), sodium_hex(text));
  }
}

TEST(Sha512, TextDigestTakesTheLowByteOfEachCharacter) {
  EXPECT_EQ(orv_sha512("\xC3\xA9"), sodium_hex("\xE9"));  // e acute: the byte E9
  EXPECT_EQ(orv_sha512("\xC5\x81"), orv_sha512("A"));     // code 321 keeps 0x41
  EXPECT_EQ(character_count("\xC3\xA9t\xC3\xA9"), 3u);
  EXPECT_EQ(character_low_bytes("\xFFz"), "\xFFz");  // a stray byte is its own character
}

TEST(Sha512, AlwaysLowerCaseHexOf128Digits) {
  const std::string d = orv_sha512("Password1");
  EXPECT_EQ(d.size(), 128u);
  EXPECT_TRUE(std::none_of(d.begin(), d.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

}  // namespace
}  // namespace cf::wire
