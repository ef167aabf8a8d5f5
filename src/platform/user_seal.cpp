#include "platform/user_seal.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// windows.h first: the data protection header builds on its types.
#include <dpapi.h>
#include <wincrypt.h>

namespace cf {
namespace {

// What the save says about the secret; a blob sealed for another purpose does not open here.
constexpr wchar_t kDescription[] = L"cubefall remembered password";
constexpr char kEntropy[] = "cubefall/remembered-password/1";

DATA_BLOB blob(std::string_view bytes) {
  return {static_cast<DWORD>(bytes.size()),
          reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

std::optional<std::string> take(DATA_BLOB& out) {
  std::string bytes(reinterpret_cast<const char*>(out.pbData), out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return bytes;
}

}  // namespace

std::optional<std::string> seal_for_user(std::string_view plain) {
  DATA_BLOB in = blob(plain);
  DATA_BLOB entropy = blob(kEntropy);
  DATA_BLOB out{};
  if (!CryptProtectData(&in, kDescription, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                        &out)) {
    return std::nullopt;
  }
  return take(out);
}

std::optional<std::string> open_for_user(std::string_view sealed) {
  DATA_BLOB in = blob(sealed);
  DATA_BLOB entropy = blob(kEntropy);
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
    return std::nullopt;
  }
  return take(out);
}

}  // namespace cf
#endif
