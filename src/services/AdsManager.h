#pragma once
#include <functional>
#include <memory>
#include <string>

// One advert provider: the phone SDK, the in-game advert overlay, or a test's fake.
class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool IsRewardedReady() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  // Shows a rewarded advert; done(true) when it was watched to the end. Called exactly once,
  // on the main thread.
  virtual void ShowRewarded(const std::string& where, std::function<void(bool watched)> done) = 0;
  virtual void ShowInterstitial(const std::string& where) = 0;
};

// The game's single entry for adverts. Until an advert provider is installed there is no
// advert: no rewarded advert can be shown (requests fail at once) and no interstitial shows.
class AdsManager {
 public:
  using Action = std::function<void()>;

  static void InitAds();
  // Shows an interstitial when the provider has one; where names the placement.
  static void ShowInterstitial(const std::string& where);
  // True while a rewarded request can succeed: callers show their rewarded buttons only then.
  static bool CheckCanShowVideoReward();
  // Exactly one of success and fail (either may be empty) is called, on the main thread.
  static void ShowRewarded(Action success, Action fail, const std::string& where);

  // Replaces the provider; null removes it.
  static void SetService(std::shared_ptr<AdService> service);
  static AdService* Service();

 private:
  static inline std::shared_ptr<AdService> service;
};
