#include "game/frontend/secrets.h"

#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/base/base64.h"
#include "platform/ini.h"

namespace cf::front {
namespace {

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

bool keyring_store(const std::string& account, const std::string& password) {
  GError* error = nullptr;
  const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT,
                                                 "Cubefall account", password.c_str(), nullptr,
                                                 &error, "account", account.c_str(), nullptr);
  if (error != nullptr) g_error_free(error);
  return ok != FALSE;
}

std::optional<std::string> keyring_lookup(const std::string& account) {
  GError* error = nullptr;
  gchar* p =
      secret_password_lookup_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
  if (error != nullptr) g_error_free(error);
  if (p == nullptr) return std::nullopt;
  std::string out(p);
  secret_password_free(p);
  return out;
}

void keyring_clear(const std::string& account) {
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "account", account.c_str(), nullptr);
  if (error != nullptr) g_error_free(error);
}

}  // namespace

std::optional<std::string> Secrets::key(bool create) {
  if (sodium_init() < 0) return std::nullopt;
  std::ifstream in(key_file_, std::ios::binary);
  std::string k((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (k.size() == crypto_secretbox_KEYBYTES) return k;
  if (!create) return std::nullopt;
  k.assign(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(k.data(), k.size());
  // Made unreadable to others before the key is in it.
  std::ofstream(key_file_, std::ios::binary | std::ios::trunc).close();
  if (::chmod(key_file_.c_str(), S_IRUSR | S_IWUSR) != 0) return std::nullopt;
  if (!write_file_atomically(key_file_, k)) return std::nullopt;
  if (::chmod(key_file_.c_str(), S_IRUSR | S_IWUSR) != 0) return std::nullopt;
  return k;
}

std::optional<SealedSecret> Secrets::seal(const std::string& account, const std::string& password) {
  if (use_keyring_ && keyring_store(account, password)) return SealedSecret{"keyring", ""};
  auto k = key(true);
  if (!k) return std::nullopt;
  std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size(), '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  randombytes_buf(bytes, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                        bytes, reinterpret_cast<const unsigned char*>(k->data()));
  return SealedSecret{"box", base64_encode(out)};
}

std::optional<std::string> Secrets::open(const std::string& account, const SealedSecret& s) {
  if (s.store == "keyring") return use_keyring_ ? keyring_lookup(account) : std::nullopt;
  if (s.store != "box") return std::nullopt;
  auto raw = base64_decode(s.sealed);
  auto k = key(false);
  if (!raw || !k || raw->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
  std::string out(raw->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()),
                                 bytes + crypto_secretbox_NONCEBYTES,
                                 raw->size() - crypto_secretbox_NONCEBYTES, bytes,
                                 reinterpret_cast<const unsigned char*>(k->data())) != 0)
    return std::nullopt;
  return out;
}

void Secrets::forget(const std::string& account, const SealedSecret& s) {
  if (s.store == "keyring" && use_keyring_) keyring_clear(account);
}

}  // namespace cf::front
