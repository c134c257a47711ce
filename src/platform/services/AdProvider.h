#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

// The advertising SDK as the game sees it: one provider (a phone SDK, the desktop advert overlay
// or a test's fake) hands out advert handles. Every notification of a handle arrives on the main
// thread, later than the call that caused it (never from inside Load or Show).

enum class AdFormat { INTERSTITIAL, REWARDED };

// Extra parameters of an advert request ("max_ad_content_rating" = "G").
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// What a handle reports. Unset callbacks are skipped.
struct AdListener {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onEarnedReward;  // rewarded adverts only: watched to the end
  std::function<void()> onClosed;
};

// One advert slot. Destroying the handle drops its pending notifications and closes its advert.
class AdHandle {
 public:
  virtual ~AdHandle() = default;
  virtual void SetListener(AdListener listener) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advert (nothing when none is loaded); it stops being loaded.
  virtual void Show() = 0;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  // Starts the SDK; done runs once it is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::unique_ptr<AdHandle> CreateAd(AdFormat format, const std::string& adUnitId) = 0;
  // True while an advert of this provider covers the game.
  virtual bool IsShowing() const = 0;
};
