#pragma once
// What every object of the front end is handed: the client, its windows and chat, the player's
// profile and progress, the saves, the text boxes and the settings. Objects get it through
// their kind's factory, so several games can run in one process.
#include <array>
#include <string>

#include "game/common/profile.h"
#include "game/common/skins.h"
#include "platform/engine.h"
#include "service/client.h"
#include "ui/windows/service_windows.h"

namespace cf::front {

class SaveFiles;
class TextBoxes;

inline constexpr int kCubeSlots = 40;
inline constexpr int kParachuteSlots = 30;
inline constexpr int kFinds = 10;

// The player's progress beside the profile: finds, owned skins and the menu's state.
struct Progress {
  int tumbra = 0;                               // hidden collectibles found
  std::array<int, kFinds + 1> tumbra_found{};   // 1..10
  int tumbras = 0;                              // magic gems found
  std::array<int, kFinds + 1> gem_found{};      // 1..10
  std::array<int, kCubeSlots + 1> own{};        // slots 1..40; 0 is empty
  std::array<int, kParachuteSlots + 1> owns{};  // slots 1..30; 9 is empty
  int connection = 0;  // 0 not connected, 1 connected but not ready, 2 ready
  double audio = 1;
  int page = 0, pageb = 0;
  std::string nickname, password;
};

struct FrontSettings {
  bool login_window = false;  // log in through the built-in window instead of the form
  // The maker's pages; a link button whose address is empty is not shown.
  std::string video_url, microblog_url, chat_url, other_game_url;
  std::string ad_app_id, ad_banner_unit, ad_interstitial_unit;
  std::string web_address;  // the service's pages, the registration page among them
};

struct FrontContext {
  service::Client& client;
  windows::ServiceWindows& windows;
  Profile& profile;
  Progress& progress;
  SaveFiles& saves;
  TextBoxes& boxes;
  const FrontSettings& settings;
};

class FrontInstance : public Instance {
 public:
  FrontContext& ctx() const { return *ctx_; }
  service::Client& client() const { return ctx_->client; }
  Progress& progress() const { return ctx_->progress; }
  Profile& profile() const { return ctx_->profile; }
  void set_context(FrontContext& c) { ctx_ = &c; }
  bool connected() const { return client().login.orv_info_isconnected(); }
  // A value of the remote configuration. While disconnected it reads as missing, so that a
  // screen never trips the store's fatal missing-connection error.
  Value remote(std::string_view section, std::string_view key) const;

 private:
  FrontContext* ctx_ = nullptr;
};

// Whole numbers of 0 or more, from a number or from a text of digits; nothing otherwise.
std::optional<double> whole_amount(const Value& v);

}  // namespace cf::front
