/*
 * Decides whether an advert may be shown, passes the request to AdSdkManager and records the
 * outcome. Interstitials must pass a chain of checks, the last being a cooldown moment that
 * rewarded successes also move. Rewarded requests are wrapped in a handler that remembers the
 * placement and the kind of advert, and end in OnRewardedResult, which calls the caller's action
 * before writing the log.
 */
#include "services/AdsManager.h"

#include <utility>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/CloudServiceManager.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/LevelData.h"
#include "services/AdSdkManager.h"
#include "services/AdsConst.h"
#include "services/AttributionManager.h"

namespace {
// The wrapper, without making one where no advertising SDK exists.
AdSdkManager* Sdk() { return AdSdkManager::Provider() ? AdSdkManager::Instance() : nullptr; }
}  // namespace

void AdsManager::InitAds() {
  if (!AdSdkManager::Provider()) {
    AppUtils::Log("AdsManager: no advertising SDK on this platform; rewarded adverts are unavailable");
    return;
  }
  if (AdSdkManager* sdk = AdSdkManager::Instance()) sdk->InitAdSdk();
}

void AdsManager::ShowInterstitial(const std::string& where) {
  const RemoteConfig& config = *RemoteConfig::CONFIG;
  if (Constant::FREE_ADS || !config.enableIntersitital) return;
  // Without level data the player counts as being on level 1.
  const int lastLevelUnlock = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  if (lastLevelUnlock < config.levelStartShowInterstitial) return;
  const int64_t now = AppUtils::CurrentTimeMiliseconds();
  // Without a profile the age comes out as 0, so a positive timeStartShowInterstitial holds the
  // advert back.
  const int64_t created = GameData::DATA ? GameData::DATA->created : now;
  if (now - created < config.timeStartShowInterstitial) return;
  if (now < nextTimeShowInterstitialAble) return;
  if (AdSdkManager* sdk = Sdk()) {
    // Read before the show call, which can change the state. The cooldown starts only if an advert
    // was ready: at 100000 with a gap of 60000, the next one is allowed from 160000.
    const bool loaded = sdk->IsInterstitialLoaded();
    sdk->ShowInterstititalAd(nullptr);  // without one loaded: logs and starts the next load
    if (loaded) nextTimeShowInterstitialAble = now + config.timeBetweenShowInterstitial;
  }
  EventShowInterstitial(where);
  CloudServiceManager::ShowInterstitial(where);
  AttributionManager::ShowInterstitial();
}

bool AdsManager::CheckCanShowVideoReward() {
  // Matches ShowRewarded, which grants the reward at once under FREE_ADS.
  if (Constant::FREE_ADS) return true;
  AdSdkManager* sdk = Sdk();
  return sdk && sdk->CheckCanShowRewardedAd(RemoteConfig::CONFIG->enableShowInterInRewarded);
}

// Shared end of rewarded requests that reached the SDK wrapper. A failure is only logged; a
// success also reports completion and restarts the interstitial cooldown, so the player is not
// shown another advert straight after.
void AdsManager::OnRewardedResult(bool success, bool inter, const Action& onSuccess, const Action& onFail,
                                  const std::string& where) {
  if (!success) {
    if (onFail) onFail();
    EventShowRewarded(where, inter, false);
    return;
  }
  if (onSuccess) onSuccess();
  EventShowRewarded(where, inter, true);
  CloudServiceManager::CompleteRewarded(where);
  nextTimeShowInterstitialAble =
      AppUtils::CurrentTimeMiliseconds() + RemoteConfig::CONFIG->timeBetweenShowInterstitialAfterRewarded;
}

void AdsManager::ShowRewarded(Action success, Action fail, const std::string& where) {
  if (Constant::FREE_ADS) {
    if (success) success();
    return;
  }
  CloudServiceManager::ShowRewarded(where);
  AdSdkManager* sdk = Sdk();
  if (!sdk) {
    if (fail) fail();
    EventShowRewarded(where, false, false);
    return;
  }
  // Builds a result callback with the inter flag fixed. It holds copies of the actions and the
  // placement, because the result can arrive long after this method has returned.
  auto handler = [success = std::move(success), fail = std::move(fail), where](bool inter) {
    return [success, fail, where, inter](bool result) { OnRewardedResult(result, inter, success, fail, where); };
  };
  // A rewarded advert is preferred. The interstitial is tried only when the switch is on and no
  // rewarded advert is ready.
  if (RemoteConfig::CONFIG->enableShowInterInRewarded && !sdk->IsRewardedLoaded()) {
    if (sdk->IsInterstitialLoaded()) {
      sdk->ShowInterstititalAd(handler(true));
      return;
    }
    auto onFail = handler(true);
    sdk->LoadVideoReward();  // the next request may find one
    onFail(false);
    return;
  }
  // Also reached with the switch off and nothing loaded; ShowRewardedAd then answers false itself.
  sdk->ShowRewardedAd(handler(false));
}

void AdsManager::EventShowInterstitial(const std::string& where) {
  AdsLogEntry entry;
  entry.type = AdsConst::ADS_EVENT_SHOW_INTERSTITIAL;
  entry.complete = true;
  entry.where = where;
  entry.mode = static_cast<int>(Common::mode);
  entry.level = Common::currentLevel;
  if (logSink) logSink(entry);
}

// Mode and level are read now, after the caller's action has run, so they describe the moment of
// the result and not of the request. Without a sink the entry is dropped.
void AdsManager::EventShowRewarded(const std::string& where, bool isInterInRewarded, bool complete) {
  AdsLogEntry entry;
  entry.type = AdsConst::ADS_EVENT_SHOW_REWARDED;
  entry.complete = complete;
  entry.isInterInRewarded = isInterInRewarded;
  entry.where = where;
  entry.mode = static_cast<int>(Common::mode);
  entry.level = Common::currentLevel;
  if (logSink) logSink(entry);
}

void AdsManager::SetLogSink(LogSink sink) { logSink = std::move(sink); }

// Clears only the cooldown; the log sink stays installed.
void AdsManager::Reset() { nextTimeShowInterstitialAble = 0; }
