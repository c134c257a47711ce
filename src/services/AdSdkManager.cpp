/*
 * Keeps adverts loaded through the installed provider and turns its notifications into a result
 * for the requester. A show call stores the callback and clears the result flags; the
 * notifications set those flags, and Update later reads them and calls the callback. Sync runs
 * before the advert handles are used, so a changed provider never meets handles made by the
 * previous one. Closing an advert also starts the next load.
 */
#include "services/AdSdkManager.h"

#include <utility>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/RemoteConfig.h"

namespace {
void Publish(int type) { EventManager::PushEvent(UpdateRewardEvent(type)); }
}  // namespace

// The provider is shared by the class, while the handles belong to the instance. Raising the
// generation lets the instance notice the change at its next Sync, and also works before an
// instance exists.
void AdSdkManager::SetProvider(std::shared_ptr<AdProvider> p) {
  provider = std::move(p);
  ++providerGeneration;
}

// Does nothing while the generations match. Otherwise it drops both handles and clears
// initialized, so that InitAdSdk can start the new provider.
void AdSdkManager::Sync() {
  if (generation == providerGeneration) return;
  generation = providerGeneration;
  interstitialAd.reset();
  rewardedAd.reset();
  initialized = false;
}

AdProvider* AdSdkManager::Provider() { return provider.get(); }

AdRequest AdSdkManager::Request() {
  AdRequest request;
  request.extras.insert_or_assign("max_ad_content_rating", std::string("G"));
  return request;
}

void AdSdkManager::InitAdSdk() {
  Sync();
  if (Constant::FREE_ADS || initialized) return;
  if (!provider) return;
  // Set before Initialize, so a second call during a slow start does not start the provider again.
  initialized = true;
  // The callbacks hold a Handle instead of the bare pointer and test it first, because the
  // provider may answer after this manager is gone.
  Handle<AdSdkManager> self(this);
  provider->Initialize([self] {
    if (!self) return;
    self->LoadInterstitial();
    self->LoadVideoReward();
  });
}

void AdSdkManager::LoadInterstitial() {
  Sync();
  if (!provider || Constant::FREE_ADS) return;
  // An interstitial handle is replaced on every load, unlike the rewarded one, which is kept and
  // loaded again.
  interstitialAd.reset();
  interstitialAd = provider->CreateAd(AdFormat::INTERSTITIAL, interstitialUnitId);
  Handle<AdSdkManager> self(this);
  AdListener listener;
  listener.onLoaded = [self] { if (self) self->HandleInterstitialLoaded(); };
  listener.onFailedToLoad = [self](const std::string& m) { if (self) self->HandleInterstitialFailedToLoad(m); };
  listener.onOpening = [self] { if (self) self->HandleInterstitialOpening(); };
  listener.onClosed = [self] { if (self) self->HandleInterstitialClosed(); };
  // The listener goes in before Load, so an outcome reported during Load itself is not missed.
  interstitialAd->SetListener(std::move(listener));
  interstitialAd->Load(Request());
}

void AdSdkManager::HandleInterstitialLoaded() {
  AppUtils::Log("HandleAdLoaded event received");
  // A loaded interstitial counts as an available reward only while the remote switch lets it stand
  // in for a rewarded advert.
  if (RemoteConfig::CONFIG->enableShowInterInRewarded) Publish(UpdateRewardEvent::TYPE_LOADED);
}

void AdSdkManager::HandleInterstitialFailedToLoad(const std::string& message) {
  AppUtils::Log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdSdkManager::HandleInterstitialOpening() { AppUtils::Log("HandleAdOpening event received"); }

// An interstitial has no earned-reward notification here, so closing it counts as success. The
// time noted here starts the RESULT_DELAY_MS wait in Update.
void AdSdkManager::HandleInterstitialClosed() {
  AppUtils::Log("HandleAdClosed event received");
  timeCloseRewardedAd = AppUtils::CurrentTimeMiliseconds();
  getReward = true;
  rewaredClose = true;
  LoadInterstitial();
}

// The handle and its listener are made once. An advert that is already loaded is left alone and no
// event is sent; after a failure or a closing the same handle loads again and TYPE_LOADING is
// published.
void AdSdkManager::LoadVideoReward() {
  Sync();
  if (!provider || Constant::FREE_ADS) return;
  if (!rewardedAd) {
    rewardedAd = provider->CreateAd(AdFormat::REWARDED, rewardedUnitId);
    Handle<AdSdkManager> self(this);
    AdListener listener;
    listener.onLoaded = [self] { if (self) self->HandleRewardedLoaded(); };
    listener.onFailedToLoad = [self](const std::string& m) { if (self) self->HandleRewardedFailedToLoad(m); };
    listener.onOpening = [self] { if (self) self->HandleRewardedOpening(); };
    listener.onEarnedReward = [self] { if (self) self->HandleUserEarnedReward(); };
    listener.onClosed = [self] { if (self) self->HandleRewardedClosed(); };
    rewardedAd->SetListener(std::move(listener));
  } else if (rewardedAd->IsLoaded()) {
    return;
  }
  rewardedAd->Load(Request());
  Publish(UpdateRewardEvent::TYPE_LOADING);
}

void AdSdkManager::HandleRewardedLoaded() {
  AppUtils::Log("HandleRewardBasedVideoLoaded event received");
  Publish(UpdateRewardEvent::TYPE_LOADED);
}

void AdSdkManager::HandleRewardedFailedToLoad(const std::string& message) {
  AppUtils::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  Publish(UpdateRewardEvent::TYPE_LOAD_FAIL);
}

void AdSdkManager::HandleRewardedOpening() { AppUtils::Log("HandleRewardBasedVideoOpened event received"); }

// Only records the reward. The callback waits for the closing, so game code does not run while the
// advert is still open.
void AdSdkManager::HandleUserEarnedReward() {
  AppUtils::Log("HandleRewardBasedVideoRewarded event received");
  getReward = true;
}

// If no reward was earned before this, getReward is still false from ShowRewardedAd and the
// callback receives false.
void AdSdkManager::HandleRewardedClosed() {
  AppUtils::Log("HandleRewardBasedVideoClosed event received");
  rewaredClose = true;
  LoadVideoReward();
}

bool AdSdkManager::IsInterstitialLoaded() {
  Sync();
  return interstitialAd && interstitialAd->IsLoaded();
}

bool AdSdkManager::IsRewardedLoaded() {
  Sync();
  return rewardedAd && rewardedAd->IsLoaded();
}

bool AdSdkManager::CheckCanShowRewardedAd(bool includeInter) {
  return IsRewardedLoaded() || (includeInter && IsInterstitialLoaded());
}

// With nothing loaded the callback is not called. A caller that needs an answer checks
// IsInterstitialLoaded first, as AdsManager::ShowRewarded does.
void AdSdkManager::ShowInterstititalAd(std::function<void(bool)> callback) {
  if (!IsInterstitialLoaded()) {
    AppUtils::Log("Cannot load interstitial");
    LoadInterstitial();
    return;
  }
  // The old result is cleared before Show, so that notifications arriving during Show are not
  // wiped out.
  timeCloseRewardedAd = 0;
  getReward = false;
  rewaredClose = false;
  rewardedCallback = std::move(callback);
  interstitialAd->Show();
}

void AdSdkManager::ShowRewardedAd(std::function<void(bool)> callback) {
  timeCloseRewardedAd = 0;
  rewardedCallback = std::move(callback);
  getReward = false;
  rewaredClose = false;
  if (IsRewardedLoaded()) {
    rewardedAd->Show();
    Publish(UpdateRewardEvent::TYPE_SHOW);
    return;
  }
  // Nothing to show: start a load for a later request and answer false at once. The callback is
  // moved out first, so a new request made inside it can store its own.
  LoadVideoReward();
  auto done = std::exchange(rewardedCallback, nullptr);
  if (done) done(false);
}

void AdSdkManager::Update() {
  if (!rewaredClose) return;
  // An interstitial closed at 5000 is held back at 5001 and delivered from 5002 on. Rewarded
  // adverts leave the time at 0, so their result goes out at the first Update after closing.
  if (AppUtils::CurrentTimeMiliseconds() - timeCloseRewardedAd < RESULT_DELAY_MS) return;
  rewaredClose = false;
  // The callback may start the next request, which stores a new callback: take this one first.
  auto done = std::exchange(rewardedCallback, nullptr);
  // Copied and cleared before the call, because the callback may show another advert that uses the
  // same flag.
  const bool reward = getReward;
  getReward = false;
  if (done) done(reward);
}

// A request still waiting is dropped here without an answer.
void AdSdkManager::OnDestroying() {
  interstitialAd.reset();
  rewardedAd.reset();
  rewardedCallback = nullptr;
}
