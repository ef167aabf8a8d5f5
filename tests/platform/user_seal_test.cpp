// Only Windows seals secrets to the user account; elsewhere the keyring keeps them.
#ifdef _WIN32
#include "platform/user_seal.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

TEST(UserSeal, OpensWhatItSealedAndNothingChanged) {
  using namespace std::string_literals;
  const std::string secret = "pässwörd \xF0\x9F\x8E\xB2 with a nul \0 inside"s;
  auto sealed = seal_for_user(secret);
  ASSERT_TRUE(sealed.has_value());
  EXPECT_EQ(sealed->find("pässwörd"), std::string::npos);  // not kept in the clear
  EXPECT_EQ(open_for_user(*sealed), secret);
  auto empty = seal_for_user("");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(open_for_user(*empty), std::optional<std::string>(""));

  std::string changed = *sealed;
  // A byte of the sealed text itself, which every form of the protection authenticates.
  std::size_t at = changed.size() - 30;
  changed[at] = static_cast<char>(changed[at] ^ 0x5A);
  EXPECT_FALSE(open_for_user(changed).has_value());
  EXPECT_FALSE(open_for_user("not sealed at all").has_value());
}

}  // namespace
}  // namespace cf
#endif
