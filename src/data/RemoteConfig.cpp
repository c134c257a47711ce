/*
 * Fills the settings from the remote-configuration service and announces them. Load swaps in a
 * fresh object with the built-in values; LoadConfigFromRemote overwrites the object it is called
 * on key by key, then starts the package download if enabled and pushes UpdateRemoteConfigEvent
 * last. A std::exception on the way is logged, and fields assigned before it keep their new
 * values.
 */
#include "data/RemoteConfig.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/AppUtils.h"
#include "core/Constant.h"
#include "core/EventManager.h"
#include "core/Events.h"
#include "data/CloudServiceManager.h"
#include "platform/Json.h"

// Has to stay above CONFIG: statics in one file are built in order, and the RemoteConfig created
// next copies this list into assetbundleArr.
const std::vector<std::string> RemoteConfig::ASSET_BUNDLE_ARR_DEF{"gameconfig", "level"};
std::shared_ptr<RemoteConfig> RemoteConfig::CONFIG = std::make_shared<RemoteConfig>();

namespace {

std::function<void()>& DownloadStarter() {
  static std::function<void()> starter;
  return starter;
}

// The fallback travels as 1 or 0 so that it passes the same test as a remote value; a remote 2
// reads as false.
bool RemoteBool(const char* key, bool missing) {
  return CloudServiceManager::GetIntValueConfig(key, missing ? 1 : 0) == 1;
}

}  // namespace

// Replaces the pointer, not the contents, so code that kept a copy of the old shared_ptr goes on
// seeing the old settings.
void RemoteConfig::Load() { CONFIG = std::make_shared<RemoteConfig>(); }

void RemoteConfig::SetPackageDownloadStarter(std::function<void()> starter) { DownloadStarter() = std::move(starter); }

void RemoteConfig::LoadConfigFromRemote() {
  using C = CloudServiceManager;
  try {
    // The result is dropped, so that the list taken after the reads covers this pass and not
    // earlier ones.
    C::TakeUnreadableKeys();
    lastVersion = C::GetIntValueConfig("lastVersion", 0);
    // The current value serves as the fallback for both addresses, so a missing key leaves them as
    // they are.
    serverUrl = C::GetStringValueConfig("serverUrl", serverUrl);
    storeUrl = C::GetStringValueConfig("storeUrl", storeUrl);
    enableLogServer = RemoteBool("enableLogServer", true);
    // These fallbacks are separate from the member initialisers and can differ: a missing key
    // gives 30000 here, while the built-in value is 50000. Changing a default may mean editing
    // both.
    maxCoinEachRewadedUpgradeCar = C::GetLongValueConfig("maxCoinEachRewadedUpgradeCar", 30000);
    // The remote key ends in 2, unlike the field name.
    maxUpgradeToFreeUpgradeCar = C::GetIntValueConfig("maxUpgradeToFreeUpgradeCar2", 50);
    enableLogAttribution = RemoteBool("enableLogAttribution", true);
    enableShowInterInRewarded = RemoteBool("enableShowInterInRewarded", true);
    enableCheatInter = RemoteBool("enableCheatInter", false);
    enableIntersitital = RemoteBool("enableIntersitital", true);
    timeStartShowInterstitial = C::GetLongValueConfig("timeStartShowInterstitial", 120000);
    levelStartShowInterstitial = C::GetIntValueConfig("levelStartShowInterstitial", 5);
    timeBetweenShowInterstitial = C::GetLongValueConfig("timeBetweenShowInterstitial", 30000);
    timeBetweenShowInterstitialAfterRewarded = C::GetLongValueConfig("timeBetweenShowInterstitialAfterRewarded", 30000);
    enableBanner = RemoteBool("enableBanner", false);
    timeStartShowBanner = C::GetLongValueConfig("timeStartShowBanner", 120000);
    numReviveFree = C::GetIntValueConfig("numReviveFree", 0);
    minLevelToShowInterWhenDie = C::GetIntValueConfig("minLevelToShowInterWhenDie", 8);
    enablePlayingData = RemoteBool("enablePlayingData", true);
    enableLogPlayingData = RemoteBool("enableLogPlayingData", false);
    numBotRacing = C::GetIntValueConfig("numBotRacing", 4);
    maxLengthPlayingData = C::GetLongValueConfig("maxLengthPlayingData", 200000);
    enableRate = RemoteBool("enableRate", true);
    minLevelToRate = C::GetIntValueConfig("minLevelToRate", 5);
    timeBetweenShowRate = C::GetLongValueConfig("timeBetweenShowRate", 28800000);
    assetbundleUrl = C::GetStringValueConfig("assetbundleUrl", ASSET_BUNDLE_URL_DEF);

    // Taken before the package list is read; a failure to parse that list is added by hand below.
    std::vector<std::string> unreadable = C::TakeUnreadableKeys();
    // The default list is written out as JSON, so a missing key goes through the same parsing as a
    // remote value.
    const std::string packages = C::GetStringValueConfig("assetbundleArr", DumpJson(ToJson(ASSET_BUNDLE_ARR_DEF)));
    if (!packages.empty()) {
      Json json;
      std::vector<std::string> list;
      // Parsed into a temporary list, so a bad value leaves assetbundleArr untouched. One element
      // that is not a string rejects the whole array, as in ["level", 3].
      if (ParseJson(packages, json) && json.is_array() && FromJson(json, list) &&
          std::all_of(json.begin(), json.end(), [](const Json& name) { return name.is_string(); })) {
        assetbundleArr = std::move(list);
      } else {
        unreadable.push_back("assetbundleArr");
      }
    }
    if (!unreadable.empty()) {
      std::string keys;
      for (const auto& key : unreadable) keys += (keys.empty() ? "" : ", ") + key;
      AppUtils::LogError("RemoteConfig: unreadable remote values for " + keys + "; kept the defaults");
    }
    // Runs after assetbundleUrl and assetbundleArr are set, so a starter that reads them sees the
    // new values.
    if (Constant::USE_ASSET_BUNDLE && DownloadStarter()) DownloadStarter()();
    EventManager::PushEvent(UpdateRemoteConfigEvent());
  } catch (const std::exception& e) {
    AppUtils::LogError(std::string("RemoteConfig: reading the remote settings failed: ") + e.what());
  }
}
