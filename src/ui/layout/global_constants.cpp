#include "ui/layout/global_constants.h"

namespace cf::layout {
namespace {

struct NumberConstant {
  const char* name;
  double value;
};
constexpr NumberConstant kNumbers[] = {
    {"@c_fault_color", 255},
    {"@c_good_color", 32768},
    {"@c_hover_color", 10066329},
    {"@c_textbox_color", 16777215},
    {"@c_button1", 5289979},
    {"@c_button2", 4761058},
    {"@c_buttonhover1", 9490940},
    {"@c_buttonhover2", 8568035},
    {"@c_buttondisable", 14540253},
    {"@c_border", 1469862},
    {"@c_background1", 16645629},
    {"@c_background2", 15000804},
    {"@c_selection", 9813463},
    {"@c_text", 1787748},
    {"@c_grey_text", 13421772},
    {"@c_scrollbar", 8947848},
    {"@f_title", -2},
    {"@f_text", -3},
    {"@f_small", -4},
};

struct TextConstant {
  const char* name;
  const char* value;
};
constexpr TextConstant kTexts[] = {
    {"@txt_registration", "Registration"},
    {"@txt_username", "Username"},
    {"@txt_guest", "Guest_"},
    {"@txt_password", "Password"},
    {"@txt_repeat_password", "Repeat password"},
    {"@txt_email", "E-mail"},
    {"@txt_register", "Register"},
    {"@txt_cancel", "Cancel"},
    {"@txt_registration_complete", "Registration Complete"},
    {"@txt_you_can_now_login", "You can now login with your username and password!"},
    {"@txt_login", "Login"},
    {"@txt_achievements", "Achievements"},
    {"@txt_reached", "reached"},
    {"@txt_not_reached", "not reached"},
    {"@txt_statistics", "Statistics"},
    {"@txt_updating_game", "Updating game..."},
    {"@txt_friends", "Friends"},
    {"@txt_online", "online"},
    {"@txt_offline", "offline"},
    {"@txt_achievement_get", "Achievement get"},
};

}  // namespace

std::vector<std::pair<std::string, Value>> global_constants(const std::string& web_host) {
  std::vector<std::pair<std::string, Value>> out;
  for (const auto& c : kNumbers)
    out.emplace_back(c.name, Value(c.value));
  for (const auto& c : kTexts)
    out.emplace_back(c.name, Value(c.value));
  out.emplace_back("@txt_tos", Value("By using Orvane Server you agree to the terms of use. See " +
                                     web_host + " for more info."));
  return out;
}

}  // namespace cf::layout
