#pragma once
// The banner, held for as long as its object lives, and the interstitial that the match asks
// for when a life ends or the player wins. Both only talk to the advertising layer and the log.
#include "game/frontend/context.h"

namespace cf::front {

class Banner final : public FrontInstance {
 public:
  void on_create() override;
  void on_destroy() override { engine().ads().banner_show(false); }
  void on_ad_event(const AdEvent& e) override;
};

class Interstitial final : public FrontInstance {
 public:
  void on_create() override;
  void on_ad_event(const AdEvent& e) override;
};

}  // namespace cf::front
