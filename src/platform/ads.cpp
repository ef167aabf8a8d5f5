/*
 * Loads no ads: each load call only queues an event marked false, and take_events hands over the
 * queue, leaving it empty.
 */
#include "platform/ads.h"

namespace cf {

void Ads::init(std::string_view /*app_id*/) {}

void Ads::banner_load(std::string_view /*unit_id*/) {
  pending_.push_back({AdEvent::Type::BannerLoad, false});
}

void Ads::interstitial_load(std::string_view /*unit_id*/) {
  pending_.push_back({AdEvent::Type::InterstitialLoad, false});
}

std::vector<AdEvent> Ads::take_events() {
  std::vector<AdEvent> out;
  out.swap(pending_);
  return out;
}

}  // namespace cf
