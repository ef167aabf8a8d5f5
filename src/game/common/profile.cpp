#include "game/common/profile.h"

#include "platform/ini.h"

namespace cf {

std::optional<std::string> save_balance(const Profile& profile,
                                        const std::filesystem::path& config_ini,
                                        double match_orbs) {
  const double balance = profile.orbshop + match_orbs + profile.unstored_charge;
  IniFile ini(config_ini);
  ini.write_real("1", "1", balance);
  std::string error;
  if (ini.close(&error)) {
    if (profile.unsaved) profile.unsaved->orbs.reset();
    return std::nullopt;
  }
  if (profile.unsaved) profile.unsaved->orbs = balance;
  return error;
}

}  // namespace cf
