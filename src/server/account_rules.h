#pragma once
// The rules for names, passwords and mail addresses, shared by the protocol and the web page.
#include <string>
#include <string_view>

namespace cf::server {

// Registration status codes, as the client's texts know them; the client shows any other code
// as unknown.
enum class RegisterStatus : int {
  not_stored = 0,  // the data folder refused the write (a full disk, say)
  ok = 1,
  passwords_differ = 2,
  mail_invalid = 3,
  name_taken = 4,
  mail_taken = 5,
  name_too_short = 6,
  password_too_short = 7,
  name_invalid = 8,
  too_many_from_address = 9,
};

// Login error codes sent with a refused login.
enum class LoginError : int {
  password_required = 1,
  no_such_account = 2,
  wrong_password = 3,
  server_full = 4,
  guest_name_in_use = 5,
  already_logged_in = 6,
  banned = 7,
  name_invalid = 11,
};

constexpr std::size_t kMaxNameLength = 20;
constexpr std::size_t kMinRegisteredNameLength = 4;
constexpr std::size_t kMinPasswordLength = 6;
constexpr std::size_t kMaxPasswordLength = 20;

// 1 to 20 letters, digits or underscores.
bool is_valid_name(std::string_view name);
// An "@" with a "." somewhere after it.
bool is_valid_mail(std::string_view mail);
// The lower-case form under which names and mail addresses are unique.
std::string fold_case(std::string_view text);

struct Registration {
  std::string name;
  std::string password;
  std::string password_again;
  std::string mail;
};

// The checks that need no stored data, in the order their codes are reported.
RegisterStatus check_registration_form(const Registration& r);

}  // namespace cf::server
