#pragma once
// The three save files: cubes.ini (fullscreen, finds, owned skins), config.ini (balance and worn
// skins) and account.ini (the remembered account, its password only in protected form). A value
// that cannot be read (a text for a number, a skin number that names no skin) gives that key's
// default and leaves the others as read. A write that fails is reported to the player, naming
// the file and the reason, and the writer returns false.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "game/frontend/context.h"
#include "game/frontend/secrets.h"

namespace cf {
class IniFile;
}

namespace cf::front {

struct RememberedAccount {
  std::string name;
  std::string password;
};

class SaveFiles final {
 public:
  SaveFiles(std::filesystem::path dir, bool use_keyring);
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path cubes_ini() const { return dir_ / "cubes.ini"; }
  std::filesystem::path config_ini() const { return dir_ / "config.ini"; }
  std::filesystem::path account_ini() const { return dir_ / "account.ini"; }

  // Shows the player the text of a failed write; until set, failures are only returned.
  void set_reporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }

  // Start-up: the finds and the owned skins; returns the fullscreen flag. Skins that a failed
  // write left unstored (profile.unsaved) win over those on disk.
  bool load_cubes(Progress& p, const Profile& profile) const;
  // The balance that a failed write left unstored wins over the one on disk, and the charge of
  // unstored skins comes back with them.
  void load_config(Profile& profile) const;
  // The owned skins; once they are on disk, their charge leaves the balance.
  bool save_owned(const Progress& p, Profile& profile) const;
  bool save_balance(const Profile& profile) const;
  // At the game's end: what failed writes left unstored is tried once more, and a failure is
  // told as lost.
  void save_unsaved(Profile& profile) const;
  bool save_worn(const Profile& profile) const;
  bool save_fullscreen(bool on) const;
  bool save_find(bool gem, int n, int count) const;

  // An account is remembered while account.ini exists and its password can be recovered.
  bool account_remembered();
  std::string account_name() const;
  // Reads the account; a plain "pass" key is taken and the file rewritten in protected form.
  std::optional<RememberedAccount> read_account();
  bool write_account(const std::string& name, const std::string& password);
  bool forget_account();

 private:
  // Closes the file; on failure reports what was lost, why, and what follows.
  bool written(IniFile& ini, std::string_view what, std::string_view then = {}) const;
  bool write_owned(std::span<const int> own, std::span<const int> owns,
                   std::string_view then) const;
  void report(std::string_view what, const std::string& reason, std::string_view then) const;
  std::filesystem::path dir_;
  Secrets secrets_;
  std::function<void(const std::string&)> report_;
};

}  // namespace cf::front
