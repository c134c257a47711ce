#include "services/AdsManager.h"

#include "platform/Log.h"

void AdsManager::InitAds() {
  if (!service) Log::Info("AdsManager: no advert provider; rewarded adverts are unavailable");
}

void AdsManager::ShowInterstitial(const std::string& where) {
  if (service && service->IsInterstitialReady()) service->ShowInterstitial(where);
}

bool AdsManager::CheckCanShowVideoReward() { return service && service->IsRewardedReady(); }

void AdsManager::ShowRewarded(Action success, Action fail, const std::string& where) {
  if (!service || !service->IsRewardedReady()) {
    if (fail) fail();
    return;
  }
  service->ShowRewarded(where, [success = std::move(success), fail = std::move(fail)](bool watched) {
    if (watched) {
      if (success) success();
    } else if (fail) {
      fail();
    }
  });
}

void AdsManager::SetService(std::shared_ptr<AdService> s) { service = std::move(s); }

AdService* AdsManager::Service() { return service.get(); }
