#pragma once
// The three save files: cubes.ini (fullscreen, finds, owned skins), config.ini (balance and worn
// skins) and account.ini (the remembered account, its password only in protected form). A value
// that cannot be read (a text for a number, a skin number that names no skin) gives that key's
// default and leaves the others as read.
#include <filesystem>
#include <optional>
#include <string>

#include "game/frontend/context.h"
#include "game/frontend/secrets.h"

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

  // Start-up: the finds and the owned skins; returns the fullscreen flag.
  bool load_cubes(Progress& p) const;
  void load_config(Profile& profile) const;
  void save_owned(const Progress& p) const;
  void save_balance(const Profile& profile) const;
  void save_worn(const Profile& profile) const;
  void save_fullscreen(bool on) const;
  void save_find(bool gem, int n, int count) const;

  // An account is remembered while account.ini exists and its password can be recovered.
  bool account_remembered();
  std::string account_name() const;
  // Reads the account; a plain "pass" key is taken and the file rewritten in protected form.
  std::optional<RememberedAccount> read_account();
  void write_account(const std::string& name, const std::string& password);
  void forget_account();

 private:
  std::filesystem::path dir_;
  Secrets secrets_;
};

}  // namespace cf::front
