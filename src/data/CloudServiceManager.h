#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"

class AnalyticsProvider;

// The remote-configuration service: a settings object (key -> value) fetched over HTTP from the
// game server's settings URL, activated as a whole and read through typed getters. A failed
// fetch keeps the values activated before (none at first). Main thread only; the HTTP part runs
// on a worker and its completion comes back through MainThreadQueue.
class CloudServiceManager {
 public:
  static constexpr int64_t FETCH_TIMEOUT_MS = 10000;          // ms, the whole request
  static constexpr int64_t MINIMUM_FETCH_INTERVAL_MS = 1000;  // ms between two network fetches
  static constexpr const char* SETTINGS_URL_DEF = "http://localhost:1998/remote-config";

  // The analytics side. Events go out only with Constant::LOG_ANALYTICS and once the platform
  // reported ready (servicesInitialized); before that they are dropped, not queued.
  static inline bool servicesInitialized = false;
  // Logs the start, asks the platform to check itself; when it is available: servicesInitialized,
  // EventLogin and InitRemoteConfig. Without a platform the game runs without both.
  static void InitCloudServices();
  static void EventLogin();                                 // "login"
  static void ShowInterstitial(const std::string& where);  // "ShowInterstitial_" + where, "TotalShowInterstitial"
  static void ShowRewarded(const std::string& where);      // "ShowRewarded_" + where, "TotalShowRewarded"
  static void CompleteRewarded(const std::string& where);  // "CompleteRewarded_" + where, "TotalCompleteRewarded"
  static void SetAnalyticsProvider(std::shared_ptr<AnalyticsProvider> provider);
  static AnalyticsProvider* GetAnalyticsProvider();

  // Local defaults, consulted when a getter finds no readable remote value (empty in this game).
  static std::map<std::string, Json> defaultConfig;

  // With Constant::LOAD_REMOTE_CONFIG: logs "InitRemoteConfig" and starts FetchDataAsync.
  static void InitRemoteConfig();
  // Fetches and activates the settings, then (on the main thread, whether it worked or not)
  // RemoteConfig::CONFIG->LoadConfigFromRemote(). Within MINIMUM_FETCH_INTERVAL_MS of the last
  // successful fetch the activated values are reused without a request; while a fetch runs a
  // second one is ignored.
  static void FetchDataAsync();
  // Replaces the activated settings with a settings text, as a fetch does. False (one log line,
  // nothing changed) when the text is not a JSON object.
  static bool Activate(const std::string& text);

  // The remote string (numbers and booleans as their JSON text); def when empty or unreadable.
  static std::string GetStringValueConfig(const std::string& key, const std::string& def);
  // The remote integer cut to 32 bits; def when unreadable. Integers, whole numbers, decimal
  // strings and booleans (1 / 0) read.
  static int GetIntValueConfig(const std::string& key, int def);
  // The same without the cut, for the 64-bit settings (times in ms, coin amounts).
  static int64_t GetLongValueConfig(const std::string& key, int64_t def);
  // The remote number as a double; def when unreadable.
  static double GetFloatValueConfig(const std::string& key, double def);
  // Keys whose activated value a getter could not read since the last call; clears the list.
  static std::vector<std::string> TakeUnreadableKeys();

  static void SetSettingsUrl(const std::string& url);
  static const std::string& SettingsUrl();
  // The fetch time-out in ms (tests shorten it).
  static void SetFetchTimeoutMs(int64_t timeoutMs);
  static bool IsFetching();
  // Back to the start: nothing activated, default URL and time-out (tests).
  static void Reset();

 private:
  static void FinishFetch();
};
