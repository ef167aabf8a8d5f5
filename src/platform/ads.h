#pragma once
#include <string_view>
#include <vector>

namespace cf {

struct AdEvent {
  enum class Type : std::uint8_t { BannerLoad, InterstitialLoad };
  Type type = Type::BannerLoad;
  bool loaded = false;
};

// The advertising layer: a stand-in that shows nothing and reports every load as not loaded.
class Ads {
 public:
  void init(std::string_view app_id);
  void banner_load(std::string_view unit_id);
  void banner_show(bool shown) { banner_shown_ = shown; }
  void interstitial_load(std::string_view unit_id);
  bool interstitial_ready() const { return false; }
  void interstitial_show() {}
  std::vector<AdEvent> take_events();

 private:
  bool banner_shown_ = false;
  std::vector<AdEvent> pending_;
};

}  // namespace cf
