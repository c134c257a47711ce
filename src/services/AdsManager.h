#pragma once
#include <cstdint>
#include <functional>
#include <string>

// One line of the server's advert log (the message CSLogAdsEvent): what was shown where, with
// the run context of that moment.
struct AdsLogEntry {
  int type = 0;                    // AdsConst::ADS_EVENT_SHOW_INTERSTITIAL or ADS_EVENT_SHOW_REWARDED
  bool complete = false;           // interstitials: always true; rewarded: the reward was granted
  bool isInterInRewarded = false;  // an interstitial stood in for the rewarded advert
  std::string where;               // placement
  int mode = 0;                    // Common::mode
  int level = 0;                   // Common::currentLevel
};

// The game's single entry for adverts: the interstitial rules (remote switches, progress, time
// since the first start, cooldowns), rewarded requests with an interstitial as a fallback, and
// the advert log and analytics of every outcome. Results come back on the main thread.
class AdsManager {
 public:
  using Action = std::function<void()>;
  using LogSink = std::function<void(const AdsLogEntry&)>;

  // No interstitial before this moment (ms since 1970 UTC); in memory only, 0 at start.
  static inline int64_t nextTimeShowInterstitialAble = 0;

  static void InitAds();
  // Shows an interstitial if the rules allow; where names the placement.
  static void ShowInterstitial(const std::string& where);
  // True with FREE_ADS, a loaded rewarded advert, or a loaded interstitial.
  static bool CheckCanShowVideoReward();
  // Exactly one of success and fail (either may be empty) is called later, on the main thread
  // (at once when nothing can be shown).
  static void ShowRewarded(Action success, Action fail, const std::string& where);

  // The advert log: to the installed sink (the server connection's advert log message).
  static void EventShowInterstitial(const std::string& where);
  static void EventShowRewarded(const std::string& where, bool isInterInRewarded, bool complete);
  static void SetLogSink(LogSink sink);

  // Back to the start of a run (tests).
  static void Reset();

 private:
  static void OnRewardedResult(bool success, bool inter, const Action& onSuccess, const Action& onFail,
                               const std::string& where);
  static inline LogSink logSink;
};
