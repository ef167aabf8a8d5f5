/*
 * Keeps, recovers and forgets an account's secret, with one set of functions for Windows and
 * another for other systems. On Windows the caller stores the sealed text and must hand it back to
 * recover the secret, and the account name is not used. Elsewhere the keyring holds the secret
 * under the account name, and the text handed back is ignored. Failure to keep or recover comes
 * back as nullopt.
 */
#include "platform/system_secrets.h"

#ifdef _WIN32
#include "platform/base/base64.h"
#include "platform/user_seal.h"
#else
#include <libsecret/secret.h>
#include <sys/stat.h>
#endif

namespace cf {

#ifdef _WIN32

std::string_view system_secret_store() {
  return "dpapi";
}

std::optional<std::string> keep_system_secret(const std::string&, const std::string& secret) {
  auto sealed = seal_for_user(secret);
  if (!sealed) return std::nullopt;
  // Sealed bytes can hold any value, so base64 makes them plain text for the save.
  return base64_encode(*sealed);
}

std::optional<std::string> recover_system_secret(const std::string&, const std::string& kept) {
  auto sealed = base64_decode(kept);
  // Text that does not decode ends the same way as a seal that does not open: no secret.
  if (!sealed) return std::nullopt;
  return open_for_user(*sealed);
}

// The sealed bytes live in the save alone: forgetting the save forgets them.
void forget_system_secret(const std::string&) {}

bool restrict_to_owner(const std::filesystem::path& file) {
  return std::filesystem::exists(file);
}

#else

namespace {

// Entries are found by one string attribute, "account", and the null name ends the attribute list.
// The store, lookup and clear calls must all use this schema and attribute to reach the same
// entry.
const SecretSchema* schema() {
  static const SecretSchema s = {
      "net.cubefall.account",
      SECRET_SCHEMA_NONE,
      {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &s;
}

}  // namespace

std::string_view system_secret_store() {
  return "keyring";
}

std::optional<std::string> keep_system_secret(const std::string& account,
                                              const std::string& secret) {
  GError* error = nullptr;
  // The call blocks until the keyring answers, which may include the user unlocking it. The
  // attribute pairs at the end must finish with a null.
  const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT,
                                                 "Cubefall account", secret.c_str(), nullptr,
                                                 &error, "account", account.c_str(), nullptr);
  if (error != nullptr) g_error_free(error);
  if (ok == FALSE) return std::nullopt;
  // An empty string means success with nothing for the save to hold, so callers must test the
  // optional and not the text.
  return std::string();
}

std::optional<std::string> recover_system_secret(const std::string& account, const std::string&) {
  GError* error = nullptr;
  gchar* p =
      secret_password_lookup_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
  if (error != nullptr) g_error_free(error);
  // Null covers both a failed lookup and an account with no entry, and the caller cannot tell them
  // apart.
  if (p == nullptr) return std::nullopt;
  std::string out(p);
  secret_password_free(p);
  return out;
}

void forget_system_secret(const std::string& account) {
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
  if (error != nullptr) g_error_free(error);
}

bool restrict_to_owner(const std::filesystem::path& file) {
  // Sets the mode to exactly 0600, which also drops any execute bits.
  return ::chmod(file.c_str(), S_IRUSR | S_IWUSR) == 0;
}

#endif

}  // namespace cf
