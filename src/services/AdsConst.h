#pragma once

// Advert kinds, the same codes as the server's advert log.
class AdsConst {
 public:
  static constexpr int ADS_EVENT_SHOW_INTERSTITIAL = 0;
  static constexpr int ADS_EVENT_SHOW_REWARDED = 1;
};
