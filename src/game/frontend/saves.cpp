/*
 * Loads and stores the game's progress, balance, worn skins and remembered account in three ini
 * files. Writers change keys through an IniFile and end in written(), which closes it and turns a
 * failure into a report. Skins and balance lie in different files, so a purchase is stored in two
 * steps: unstored_charge holds the orbs paid for skins not yet on disk, and profile.unsaved keeps
 * what a failed write held for later loads and a last try. save_owned therefore has to run before
 * save_balance. The account functions leave the password to Secrets and keep in the file just what
 * is needed to get it back.
 */
#include "game/frontend/saves.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/base/path_text.h"
#include "platform/ini.h"

namespace cf::front {
namespace {

// Takes a number only when it is finite, has no fraction and is at most 1e9 in size; 3.5 or 2e9
// gives def. The bound keeps the cast within int, where a value out of range would be undefined
// behaviour.
int whole(const IniFile& ini, std::string_view section, std::string_view key, int def) {
  const double v = ini.read_real(section, key, def);
  if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 1e9) return def;
  return static_cast<int>(v);
}

int skin_or(const IniFile& ini, std::string_view section, std::string_view key, int def,
            skins::SkinKind kind, int empty) {
  const int v = whole(ini, section, key, def);
  // The empty mark has to be let through by itself, or a slot stored as empty could turn into the
  // default skin.
  return (v == empty || skins::is_skin(kind, v)) ? v : def;
}

int flag(const IniFile& ini, std::string_view section, std::string_view key) {
  return whole(ini, section, key, 0) == 1 ? 1 : 0;
}

}  // namespace

SaveFiles::SaveFiles(std::filesystem::path dir, bool use_keyring)
    : dir_(std::move(dir)), secrets_(dir_ / "account.key", use_keyring) {}

bool SaveFiles::load_cubes(Progress& p, const Profile& profile) const {
  const IniFile ini(cubes_ini());
  const bool full = ini.read_real("cfg", "full", 0) == 1;
  // In both find sections the key "0" holds the count and the keys from "1" up hold the single
  // finds. A negative count is read as 0.
  p.tumbra = std::max(0, whole(ini, "tumbra", "0", 0));
  p.tumbras = std::max(0, whole(ini, "tumbras", "0", 0));
  for (int i = 1; i <= kFinds; ++i) {
    p.tumbra_found[i] = flag(ini, "tumbra", std::to_string(i));
    p.gem_found[i] = flag(ini, "tumbras", std::to_string(i));
  }
  for (int i = 1; i <= kCubeSlots; ++i) {
    // Slot 1 falls back to the first skin and the others to the empty mark, so a fresh save owns
    // one cube; the parachutes below follow the same rule.
    const int def = i == 1 ? skins::kFirstCube : skins::kEmptyCube;
    p.own[i] = skin_or(ini, "cubes", std::to_string(i), def, skins::Cube, skins::kEmptyCube);
  }
  for (int i = 1; i <= kParachuteSlots; ++i) {
    const int def = i == 1 ? skins::kFirstParachute : skins::kEmptyParachute;
    p.owns[i] =
        skin_or(ini, "paras", std::to_string(i), def, skins::Parachute, skins::kEmptyParachute);
  }
  if (profile.unsaved && profile.unsaved->own && profile.unsaved->owns) {
    // The copies take p's own sizes, so the kept lists must be at least that long. save_owned
    // fills them from the whole of the same lists.
    std::copy_n(profile.unsaved->own->begin(), p.own.size(), p.own.begin());
    std::copy_n(profile.unsaved->owns->begin(), p.owns.size(), p.owns.begin());
  }
  return full;
}

void SaveFiles::load_config(Profile& profile) const {
  profile.config_ini = config_ini();
  const IniFile ini(config_ini());
  const double orbs = ini.read_real("1", "1", 0);
  profile.orbshop = std::isfinite(orbs) ? orbs : 0;
  // The kept balance must replace the one read before the charge is taken off below. With 500
  // stored and a charge of 120, the player sees 380 and unstored_charge is 120, so a later save
  // can still tell the two apart.
  if (profile.unsaved && profile.unsaved->orbs) profile.orbshop = *profile.unsaved->orbs;
  // The balance stored keeps the charge of skins not on disk; the balance shown does not.
  if (profile.unsaved && profile.unsaved->own) {
    profile.unstored_charge = profile.unsaved->charge;
    profile.orbshop -= profile.unsaved->charge;
  }
  // The worn skins may also be the empty marks, the skins of a fresh save.
  profile.sprite = SpriteId{skin_or(ini, "2", "2", 0, skins::Cube, 0)};
  profile.sprite2 = SpriteId{skin_or(ini, "3", "3", 9, skins::Parachute, 9)};
}

void SaveFiles::report(std::string_view what, const std::string& reason,
                       std::string_view then) const {
  if (!report_) return;
  std::string text = "Could not save " + std::string(what) + ": " + reason + ".";
  if (!then.empty()) text += " " + std::string(then);
  report_(text);
}

bool SaveFiles::written(IniFile& ini, std::string_view what, std::string_view then) const {
  std::string error;
  // Success is known only from close, so a writer must not clear its pending state before this
  // returns true.
  if (ini.close(&error)) return true;
  report(what, error, then);
  return false;
}

bool SaveFiles::write_owned(std::span<const int> own, std::span<const int> owns,
                            std::string_view then) const {
  IniFile ini(cubes_ini());
  // Slots count from 1 and element 0 is not written, so the spans need one element more than there
  // are slots.
  for (int i = 1; i <= kCubeSlots; ++i)
    ini.write_real("cubes", std::to_string(i), own[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= kParachuteSlots; ++i)
    ini.write_real("paras", std::to_string(i), owns[static_cast<std::size_t>(i)]);
  return written(ini, "the owned skins", then);
}

bool SaveFiles::save_owned(const Progress& p, Profile& profile) const {
  // Only a visit that paid for skins leaves a charge in the balance to speak of.
  const std::string_view then =
      profile.unstored_charge > 0
          ? "They stay yours while the game runs and are saved by the next Back; until then "
            "the saved balance keeps the orbs paid for them."
          : "They stay yours while the game runs and are saved by the next Back.";
  if (!write_owned(p.own, p.owns, then)) {
    if (profile.unsaved) {
      // Copies are kept, together with the charge at this moment, so that a later load_cubes and
      // load_config can restore the lists and the matching balance.
      profile.unsaved->own.emplace(p.own.begin(), p.own.end());
      profile.unsaved->owns.emplace(p.owns.begin(), p.owns.end());
      profile.unsaved->charge = profile.unstored_charge;
    }
    return false;
  }
  // The skins are on disk now, so the charge is dropped and the next save_balance stores the
  // balance with the price taken off.
  profile.unstored_charge = 0;
  if (profile.unsaved) {
    profile.unsaved->own.reset();
    profile.unsaved->owns.reset();
    profile.unsaved->charge = 0;
  }
  return true;
}

bool SaveFiles::save_balance(const Profile& profile) const {
  if (auto error = cf::save_balance(profile, config_ini())) {
    report("the orb balance", *error, "It is kept and saved with the next save.");
    return false;
  }
  return true;
}

void SaveFiles::save_unsaved(Profile& profile) const {
  if (!profile.unsaved) return;
  UnsavedSaves& u = *profile.unsaved;
  // The balance is written if its own write failed before, or if the skins get stored below, since
  // the file may then still hold the orbs paid for them.
  bool balance_due = u.orbs.has_value();
  // Only what the failed write held: the skins of a visit that Back has not saved yet stay
  // unsaved, and so does their charge.
  if (u.own && u.owns && write_owned(*u.own, *u.owns, "The game ends without them.")) {
    // Subtracted and not set to 0, because a later visit may have added to it: with 150 unstored
    // and 100 of it in the failed write, 50 stays for the skins still not saved.
    profile.unstored_charge -= u.charge;
    u.own.reset();
    u.owns.reset();
    u.charge = 0;
    balance_due = true;
  }
  if (!balance_due) return;
  if (auto error = cf::save_balance(profile, config_ini()))
    report("the orb balance", *error, "The game ends without it.");
}

bool SaveFiles::save_worn(const Profile& profile) const {
  IniFile ini(config_ini());
  ini.write_real("2", "2", profile.sprite.value);
  ini.write_real("3", "3", profile.sprite2.value);
  // The file holds the balance too: one that a failed write kept goes with them, or this write
  // would leave the stale balance on disk.
  const bool kept = profile.unsaved && profile.unsaved->orbs;
  if (kept) ini.write_real("1", "1", stored_balance(profile));
  if (!written(ini, "the worn skins")) return false;
  // Dropped only after a successful write; on the failure path above the balance stays kept for
  // another try.
  if (kept) profile.unsaved->orbs.reset();
  return true;
}

bool SaveFiles::save_fullscreen(bool on) const {
  IniFile ini(cubes_ini());
  ini.write_real("cfg", "full", on ? 1 : 0);
  return written(ini, "the fullscreen setting");
}

bool SaveFiles::save_find(bool gem, int n, int count) const {
  IniFile ini(cubes_ini());
  const char* section = gem ? "tumbras" : "tumbra";
  ini.write_real(section, std::to_string(n), 1);
  // The count shares the section with the finds under the key "0", so n must start at 1 or the
  // count would overwrite the find.
  ini.write_real(section, "0", count);
  return written(ini, gem ? "the magic gem found" : "the collectible found");
}

bool SaveFiles::account_remembered() {
  // More than a query: read_account may rewrite the file when it finds a plain password.
  return std::filesystem::exists(account_ini()) && read_account().has_value();
}

std::string SaveFiles::account_name() const {
  return IniFile(account_ini()).read_string("account", "name", "");
}

std::optional<RememberedAccount> SaveFiles::read_account() {
  if (!std::filesystem::exists(account_ini())) return std::nullopt;
  IniFile ini(account_ini());
  RememberedAccount a{ini.read_string("account", "name", ""), ""};
  if (ini.has("account", "pass")) {
    a.password = ini.read_string("account", "pass", "");
    // The result is not needed here: the password is already in hand for this login. If it cannot
    // be sealed, write_account forgets the account and the next start finds none.
    write_account(a.name, a.password);
    return a;
  }
  const SealedSecret s{ini.read_string("account", "store", ""),
                       ini.read_string("account", "sealed", "")};
  if (s.store.empty()) return a;  // a guest: no password
  auto p = secrets_.open(a.name, s);
  // A password that was stored but cannot be opened gives no account at all, unlike the guest
  // above, who is returned with an empty password.
  if (!p) return std::nullopt;
  a.password = *p;
  return a;
}

bool SaveFiles::write_account(const std::string& name, const std::string& password) {
  IniFile ini(account_ini());
  // All three old forms go first. Otherwise a guest's name could stand beside the former account's
  // password, or a plain one would stay and be preferred by read_account.
  ini.remove_key("account", "pass");
  ini.remove_key("account", "store");
  ini.remove_key("account", "sealed");
  ini.write_string("account", "name", name);
  if (!password.empty()) {
    // A password that cannot be protected is not remembered: the account then logs in again
    // through the form.
    auto s = secrets_.seal(name, password);
    if (!s) {
      // Closed first because forget_account opens the same file again and then removes it.
      ini.close();
      forget_account();
      return false;
    }
    ini.write_string("account", "store", s->store);
    if (!s->sealed.empty()) ini.write_string("account", "sealed", s->sealed);
  }
  return written(ini, "the account to log in with next time");
}

bool SaveFiles::forget_account() {
  // The keeper's entry has to go before the file, since the name and the store needed to find it
  // are read from there. The inner block ends the IniFile before the removal.
  if (std::filesystem::exists(account_ini())) {
    IniFile ini(account_ini());
    secrets_.forget(ini.read_string("account", "name", ""),
                    {ini.read_string("account", "store", ""), ""});
  }
  std::error_code ec;
  // A file that is already gone counts as a successful logout.
  if (!std::filesystem::exists(account_ini(), ec)) return true;
  std::filesystem::remove(account_ini(), ec);
  if (!ec) return true;
  report("the logout", path_utf8(account_ini()) + ": cannot remove: " + ec.message(),
         "The account still logs in by itself.");
  return false;
}

}  // namespace cf::front
