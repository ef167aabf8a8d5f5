/*
 * Starts the advertising layer and loads a unit when either object is created; later news arrives
 * through on_ad_event. The banner is asked to show at once, the interstitial only when its load
 * event comes in.
 */
#include "game/frontend/ads.h"

namespace cf::front {

void Banner::on_create() {
  Ads& a = engine().ads();
  a.init(ctx().settings.ad_app_id);
  a.banner_load(ctx().settings.ad_banner_unit);
  a.banner_show(true);
}

void Banner::on_ad_event(const AdEvent& e) {
  engine().log().debug("Social async event...");
  if (e.type == AdEvent::Type::BannerLoad && !e.loaded)
    engine().log().debug("Banner failed to load!");
}

void Interstitial::on_create() {
  Ads& a = engine().ads();
  a.init(ctx().settings.ad_app_id);
  a.interstitial_load(ctx().settings.ad_interstitial_unit);
}

void Interstitial::on_ad_event(const AdEvent& e) {
  engine().log().debug("Social async event...");
  if (e.type == AdEvent::Type::InterstitialLoad) engine().ads().interstitial_show();
}

}  // namespace cf::front
