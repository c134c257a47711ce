#pragma once
#include <string>

#include "online/MessageBase.h"
#include "online/MessageName.h"

// An advert shown, or a rewarded advert ended.
class CSLogAdsEvent : public MessageOutOf<CSLogAdsEvent> {
 public:
  static constexpr EventAttribute ATTRIBUTE{MessageName::CS_LOG_ADS_EVENT, true};
  static constexpr int ADS_EVENT_SHOW_INTERSTITIAL = 0;
  static constexpr int ADS_EVENT_SHOW_REWARDED = 1;

  // playerId, mode and level from the live profile and the run context.
  CSLogAdsEvent();

  std::string playerId;
  int type = ADS_EVENT_SHOW_INTERSTITIAL;
  bool complete = false;
  bool isInterInRewarded = false;  // an interstitial stood in for the rewarded advert
  std::string where;               // placement
  int mode = 0;
  int level = 0;

  // Fill the event; the caller sends it.
  CSLogAdsEvent& EventShowInterstitial(const std::string& where);
  CSLogAdsEvent& EventShowRewarded(const std::string& where, bool isInterInRewarded, bool complete);
};

JSON_FIELDS(CSLogAdsEvent, playerId, type, complete, isInterInRewarded, where, mode, level)
