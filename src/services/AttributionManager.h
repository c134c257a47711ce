#pragma once

// The attribution logger: counts rewarded adverts asked for and watched, for the marketing side.
// Until an attribution service is installed the events are only counted.
class AttributionManager {
 public:
  static void Init() {}
  static void ShowRewarded() { ++numShowRewarded; }
  static void CompleteRewarded() { ++numCompleteRewarded; }
  static void ShowInterstitial() { ++numShowInterstitial; }

  static inline int numShowRewarded = 0;
  static inline int numCompleteRewarded = 0;
  static inline int numShowInterstitial = 0;
};
