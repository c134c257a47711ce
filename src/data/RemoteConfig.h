#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Operating settings that the remote-configuration service may change without a new build.
// CONFIG holds the built-in values from start-up and the remote ones (or the "missing" values
// where the remote has none) once a fetch has completed. Read it at the time of use. Times are
// in milliseconds unless stated.
class RemoteConfig {
 public:
  static constexpr const char* SERVER_URL_DEF = "http://localhost:1998/socket.io/";
  static constexpr const char* STORE_URL_DEF = "https://play.google.com/store/apps/details?id=com.dunehop.game";
  static constexpr const char* ASSET_BUNDLE_URL_DEF = "http://localhost:1998/bundles/dunehop/AndroidV48/";
  static const std::vector<std::string> ASSET_BUNDLE_ARR_DEF;  // {"gameconfig", "level"}

  // The live settings; never null.
  static std::shared_ptr<RemoteConfig> CONFIG;

  int lastVersion = 0;  // newest application version number (its second part)
  std::string serverUrl = SERVER_URL_DEF;
  std::string storeUrl = STORE_URL_DEF;
  bool enableLogServer = true;
  int64_t maxCoinEachRewadedUpgradeCar = 50000;  // coins of upgrade price one rewarded advert pays
  int maxUpgradeToFreeUpgradeCar = 8;            // highest level reachable through adverts
  bool enableLogAttribution = true;
  bool enableShowInterInRewarded = true;
  bool enableCheatInter = false;
  bool enableIntersitital = true;
  int64_t timeStartShowInterstitial = 600000;  // after the profile's creation
  int levelStartShowInterstitial = 5;
  int64_t timeBetweenShowInterstitial = 30000;
  int64_t timeBetweenShowInterstitialAfterRewarded = 30000;
  bool enableBanner = false;
  int64_t timeStartShowBanner = 120000;
  int numReviveFree = 0;
  int minLevelToShowInterWhenDie = 10;
  bool enablePlayingData = true;
  bool enableLogPlayingData = false;
  int numBotRacing = 4;
  int64_t maxLengthPlayingData = 200000;  // characters
  bool enableRate = true;
  int minLevelToRate = 5;
  int64_t timeBetweenShowRate = 28800000;  // ms between two rate prompts (8 hours)
  std::string assetbundleUrl = ASSET_BUNDLE_URL_DEF;
  std::vector<std::string> assetbundleArr = ASSET_BUNDLE_ARR_DEF;

  // Start-up: CONFIG = the built-in values.
  static void Load();
  // After a fetch: every setting from its remote key, the missing value where the remote has
  // none (booleans are true only for a remote 1); the package list from a JSON array of strings
  // (an unreadable one keeps the list); then the package download (with
  // Constant::USE_ASSET_BUNDLE) and UpdateRemoteConfigEvent. Unreadable values: one log line.
  void LoadConfigFromRemote();

  // The content delivery's package check and download, started after the settings are read.
  static void SetPackageDownloadStarter(std::function<void()> starter);
};
