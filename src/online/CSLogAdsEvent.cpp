/*
 * Fills advert log messages: the constructor sets the player and game context, then one of the
 * Event methods sets the advert's fields and returns the same object for chaining.
 */
#include "online/CSLogAdsEvent.h"

#include "online/LogContext.h"

CSLogAdsEvent::CSLogAdsEvent() {
  LogContext context = LogContext::Now();
  playerId = std::move(context.playerId);
  mode = context.mode;
  level = context.level;
}

CSLogAdsEvent& CSLogAdsEvent::EventShowInterstitial(const std::string& placement) {
  type = ADS_EVENT_SHOW_INTERSTITIAL;
  // An interstitial counts as complete once shown.
  complete = true;
  where = placement;
  return *this;
}

CSLogAdsEvent& CSLogAdsEvent::EventShowRewarded(const std::string& placement, bool interInRewarded, bool completed) {
  type = ADS_EVENT_SHOW_REWARDED;
  isInterInRewarded = interInRewarded;
  complete = completed;
  where = placement;
  return *this;
}
