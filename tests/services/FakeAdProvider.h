#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/RemoteConfig.h"
#include "platform/services/AdProvider.h"
#include "platform/services/AnalyticsProvider.h"
#include "services/AdSdkManager.h"
#include "services/AdsConst.h"
#include "services/AdsManager.h"
#include "services/AttributionManager.h"

namespace services_test {

// An advertising SDK under the test's control: whether loads succeed, whether the player watches
// a rewarded advert to the end. Notifications come at once from the call, which is enough for
// the wrapper: it hands results over in its next Update.
class FakeAdProvider : public AdProvider {
 public:
  bool interstitialFill = true;
  bool rewardedFill = true;
  bool watch = true;        // a rewarded advert is watched to the end
  bool autoClose = true;    // a shown advert closes at once
  int shows = 0;
  std::vector<AdFormat> shown;

  struct FakeHandle : public AdHandle {
    FakeAdProvider* owner;
    AdFormat format;
    AdListener listener;
    bool loaded = false;
    FakeHandle(FakeAdProvider* provider, AdFormat adFormat) : owner(provider), format(adFormat) {}
    void SetListener(AdListener l) override { listener = std::move(l); }
    void Load(const AdRequest&) override {
      const bool fill = format == AdFormat::REWARDED ? owner->rewardedFill : owner->interstitialFill;
      if (fill) {
        loaded = true;
        if (listener.onLoaded) listener.onLoaded();
      } else if (listener.onFailedToLoad) {
        listener.onFailedToLoad("no fill");
      }
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
      if (!loaded) return;
      loaded = false;
      ++owner->shows;
      owner->shown.push_back(format);
      if (listener.onOpening) listener.onOpening();
      if (!owner->autoClose) return;
      if (format == AdFormat::REWARDED && owner->watch && listener.onEarnedReward) listener.onEarnedReward();
      if (listener.onClosed) listener.onClosed();
    }
  };

  void Initialize(std::function<void()> done) override {
    if (done) done();
  }
  std::unique_ptr<AdHandle> CreateAd(AdFormat format, const std::string&) override {
    return std::make_unique<FakeHandle>(this, format);
  }
  bool IsShowing() const override { return false; }
};

// The attribution service as a list of the tokens it was sent, so a test sees the advert funnel
// of its own run and nothing left over from an earlier one.
class RecordingAttribution : public AttributionProvider {
 public:
  std::vector<std::string> tokens;
  void Start(const AttributionSettings&) override {}
  void TrackEvent(const std::string& eventToken) override { tokens.push_back(eventToken); }
  long Count(const std::string& token) const { return std::count(tokens.begin(), tokens.end(), token); }

  // Puts a fresh recorder behind AttributionManager and starts it.
  static std::shared_ptr<RecordingAttribution> Install() {
    auto recorder = std::make_shared<RecordingAttribution>();
    AttributionManager::SetProvider(recorder);
    RemoteConfig::CONFIG->enableLogAttribution = true;
    AttributionManager::Init();
    return recorder;
  }
};

// Installs a fake SDK behind AdsManager and records the advert log by placement. With open
// rules every interstitial the game asks for passes the schedule (no level, age or cooldown).
struct FakeAds {
  std::shared_ptr<FakeAdProvider> provider = std::make_shared<FakeAdProvider>();
  std::shared_ptr<RecordingAttribution> attribution = RecordingAttribution::Install();
  std::vector<std::string> interstitials;  // placements an interstitial was asked for (and passed the rules)
  std::vector<std::string> rewarded;       // placements of rewarded requests, once each has its result
  std::vector<AdsLogEntry> log;

  explicit FakeAds(bool openRules = true) {
    AdsManager::Reset();
    AdSdkManager::ResetInstance();
    AdSdkManager::SetProvider(provider);
    AdsManager::SetLogSink([this](const AdsLogEntry& e) {
      log.push_back(e);
      (e.type == AdsConst::ADS_EVENT_SHOW_INTERSTITIAL ? interstitials : rewarded).push_back(e.where);
    });
    if (openRules) {
      RemoteConfig::CONFIG->levelStartShowInterstitial = 0;
      RemoteConfig::CONFIG->timeStartShowInterstitial = 0;
      RemoteConfig::CONFIG->timeBetweenShowInterstitial = 0;
      RemoteConfig::CONFIG->timeBetweenShowInterstitialAfterRewarded = 0;
    }
    AdsManager::InitAds();
  }
  static void Uninstall() {
    AttributionManager::SetProvider(nullptr);
    AdsManager::SetLogSink(nullptr);
    AdSdkManager::SetProvider(nullptr);
    AdSdkManager::ResetInstance();
    AdsManager::Reset();
  }
  // Rewarded adverts can (or cannot) be loaded from now on; the current state follows.
  void SetRewardedReady(bool ready) {
    provider->rewardedFill = ready;
    provider->interstitialFill = ready;
    if (AdSdkManager* sdk = AdSdkManager::Instance()) {
      sdk->rewardedAd.reset();
      sdk->interstitialAd.reset();
      sdk->LoadInterstitial();
      sdk->LoadVideoReward();
    }
  }
};

}  // namespace services_test
