#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/services/AdProvider.h"

// Wraps the advertising SDK: starts it, keeps one interstitial and one rewarded advert loaded,
// and turns the SDK's notifications into one result per request, delivered from Update on the
// main thread. The SDK is the installed provider (the desktop advert overlay in the game).
class AdSdkManager : public Singleton<AdSdkManager> {
 public:
  static constexpr const char* TYPE_NAME = "AdSdkManager";
  // Settings: the advertising network's identifiers (38 characters each).
  static inline std::string appId = "dh-app-pub-3940256099942544~3347511713";
  static inline std::string interstitialUnitId = "dh-app-pub-3940256099942544/1033173712";
  static inline std::string rewardedUnitId = "dh-app-pub-3940256099942544/5224354917";
  static constexpr int64_t RESULT_DELAY_MS = 2;  // after an interstitial closes

  std::unique_ptr<AdHandle> interstitialAd;
  std::unique_ptr<AdHandle> rewardedAd;
  std::function<void(bool)> rewardedCallback;
  bool getReward = false;
  bool rewaredClose = false;
  int64_t timeCloseRewardedAd = 0;  // ms since 1970 UTC; when an interstitial closed

  void InitAdSdk();
  void LoadInterstitial();
  void ShowInterstititalAd(std::function<void(bool)> callback);
  void LoadVideoReward();
  bool CheckCanShowRewardedAd(bool includeInter);
  bool IsInterstitialLoaded();
  bool IsRewardedLoaded();
  void ShowRewardedAd(std::function<void(bool)> callback);

  // SDK notifications.
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpening();
  void HandleInterstitialClosed();
  void HandleRewardedLoaded();
  void HandleRewardedFailedToLoad(const std::string& message);
  void HandleRewardedOpening();
  void HandleUserEarnedReward();
  void HandleRewardedClosed();

  void Update() override;
  void OnDestroying() override;

  // The SDK every later start uses; null means no advertising SDK on this machine.
  static void SetProvider(std::shared_ptr<AdProvider> provider);
  static AdProvider* Provider();

 private:
  static AdRequest Request();
  // Handles made by an earlier provider are dropped before anything else touches them.
  void Sync();
  static inline std::shared_ptr<AdProvider> provider;
  static inline uint64_t providerGeneration = 0;
  uint64_t generation = 0;
  bool initialized = false;
};
