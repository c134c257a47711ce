#pragma once
#include "core/BaseEvent.h"
#include "core/EventConst.h"

// The advert wrapper's load state changed: rewarded buttons show or hide on it.
class UpdateRewardEvent : public BaseEvent {
 public:
  static constexpr int TYPE_LOADED = 0;     // a rewarded advert (or a stand-in interstitial) loaded
  static constexpr int TYPE_SHOW = 1;       // a rewarded advert starts
  static constexpr int TYPE_LOADING = 2;    // a rewarded load was requested
  static constexpr int TYPE_LOAD_FAIL = 3;  // a rewarded load failed

  static constexpr EventAttribute ATTRIBUTE{EventConst::UPDATE_REWARD, true};
  explicit UpdateRewardEvent(int type_ = TYPE_LOADED) : BaseEvent(ATTRIBUTE), type(type_) {}
  int type = TYPE_LOADED;
};
