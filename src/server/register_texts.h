/*
 * Maps each registration result to the sentence shown to the player, at compile time where the
 * status is a constant.
 */
#pragma once
// The texts of the registration results, as the game shows them.
#include <string_view>

#include "server/account_rules.h"

namespace cf::server {

// The views point at string literals, so they stay valid for the whole run. The switch has no
// default, so a compiler that warns about unhandled enumerators can point out a new status; the
// text after the switch answers for a value that matches no case.
constexpr std::string_view register_text(RegisterStatus s) {
  switch (s) {
    case RegisterStatus::not_stored:
      return "The account could not be stored; please try again later";
    case RegisterStatus::ok:
      return "Registration succesful";
    case RegisterStatus::passwords_differ:
      return "The passwords aren't the same";
    case RegisterStatus::mail_invalid:
      return "E-Mail is not valid";
    case RegisterStatus::name_taken:
      return "Username has already been taken";
    case RegisterStatus::mail_taken:
      return "E-Mail has already been taken";
    case RegisterStatus::name_too_short:
      return "Username needs to be at least 4 characters";
    case RegisterStatus::password_too_short:
      return "Password needs to be at least 6 characters";
    case RegisterStatus::name_invalid:
      return "Username contains invalid characters";
    case RegisterStatus::too_many_from_address:
      return "You cannot register more than 5 accounts on the same IP-address";
  }
  return "Unknown errorcode";
}

}  // namespace cf::server
