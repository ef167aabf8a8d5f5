/*
 * Checks names, passwords and mail addresses by their text alone, with no stored data and no
 * state.
 */
#include "server/account_rules.h"

#include <algorithm>

namespace cf::server {

namespace {
bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

bool is_valid_name(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength &&
         std::all_of(name.begin(), name.end(), is_name_char);
}

bool is_valid_mail(std::string_view mail) {
  const auto at = mail.find('@');
  return at != std::string_view::npos && mail.find('.', at) != std::string_view::npos;
}

std::string fold_case(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return out;
}

RegisterStatus check_registration_form(const Registration& r) {
  // Characters are judged before length, so "a!" is reported as name_invalid and "ab" as
  // name_too_short. An empty name skips this test and comes out as too short; one of 21 letters
  // ends as name_invalid.
  if (!r.name.empty() && !std::all_of(r.name.begin(), r.name.end(), is_name_char)) {
    return RegisterStatus::name_invalid;
  }
  if (r.name.size() < kMinRegisteredNameLength) return RegisterStatus::name_too_short;
  if (r.name.size() > kMaxNameLength) return RegisterStatus::name_invalid;
  if (r.password.size() < kMinPasswordLength) return RegisterStatus::password_too_short;
  if (r.password != r.password_again) return RegisterStatus::passwords_differ;
  if (!is_valid_mail(r.mail)) return RegisterStatus::mail_invalid;
  return RegisterStatus::ok;
}

}  // namespace cf::server
