/*
 * Computes the orb balance, writes it to the ini file and, where the profile has an unsaved
 * holder, remembers it when the write fails.
 */
#include "game/common/profile.h"

#include "platform/ini.h"

namespace cf {

double stored_balance(const Profile& profile, double more) {
  return profile.orbshop + profile.match_orbs + more + profile.unstored_charge;
}

std::optional<std::string> save_balance(const Profile& profile,
                                        const std::filesystem::path& config_ini, double more) {
  const double balance = stored_balance(profile, more);
  IniFile ini(config_ini);
  ini.write_real("1", "1", balance);
  std::string error;
  if (ini.close(&error)) {
    // This total is now on disk, so a balance left by an earlier failed write must not outlive it.
    if (profile.unsaved) profile.unsaved->orbs.reset();
    return std::nullopt;
  }
  if (profile.unsaved) profile.unsaved->orbs = balance;
  return error;
}

}  // namespace cf
