#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/services/AdProvider.h"

class AdOverlayDriver;

// Timings of the desktop advert overlay, in seconds of real (unscaled) time.
struct AdOverlaySettings {
  float initSeconds = 0.3f;              // SDK start-up
  float loadSeconds = 0.8f;              // from Load to loaded (or failed)
  float rewardedSeconds = 6.0f;          // a rewarded advert pays once watched this long
  float interstitialCloseSeconds = 3.0f; // an interstitial can be closed after this long
  float cooldownSeconds = 2.0f;          // after an advert closes, loads asked for meanwhile fail
  int firstSequence = 0;                 // the first advert's number, so a run need not open on the same one
};

// What the overlay's picture shows while an advert runs.
struct AdOverlayState {
  AdFormat format = AdFormat::INTERSTITIAL;
  float elapsedSeconds = 0.0f;
  float lengthSeconds = 0.0f;   // rewardedSeconds or interstitialCloseSeconds
  bool canClose = false;        // an interstitial past its wait; a rewarded advert always
  bool rewardEarned = false;    // rewarded: watched to the end
  int sequence = 0;             // counts the adverts shown, so each can promote something else
};

// The picture of the overlay, drawn by the game (its own content). The provider opens one per
// advert shown and destroys it when the advert closes.
class AdOverlayView {
 public:
  virtual ~AdOverlayView() = default;
  virtual void Refresh(const AdOverlayState& state) = 0;
};

// The desktop advertising SDK: the game's own full-screen advert overlay. Loading takes
// loadSeconds and fails while the previous advert cools down; a shown advert counts down on the
// real clock; a rewarded one earns its reward at the end; the player closes it (RequestClose).
// Notifications are delivered from a per-frame driver on the main thread.
class AdOverlayProvider : public AdProvider, public std::enable_shared_from_this<AdOverlayProvider> {
 public:
  using ViewFactory = std::function<std::unique_ptr<AdOverlayView>(AdOverlayProvider& provider)>;

  explicit AdOverlayProvider(AdOverlaySettings settings = {}, ViewFactory viewFactory = nullptr);
  ~AdOverlayProvider() override;

  void Initialize(std::function<void()> done) override;
  std::unique_ptr<AdHandle> CreateAd(AdFormat format, const std::string& adUnitId) override;
  bool IsShowing() const override;

  // The player's close button: closes the running advert when it may be closed. A rewarded
  // advert closed before its end pays nothing. False when nothing closed.
  bool RequestClose();
  const AdOverlayState* Showing() const;
  const AdOverlaySettings& Settings() const { return settings; }
  void SetSettings(const AdOverlaySettings& value) { settings = value; }

  // One frame: timers, countdown, due notifications. Called by the driver (tests may call it).
  void Tick(float unscaledDeltaSeconds);

 private:
  friend class AdOverlayHandle;
  struct Slot;
  struct Pending {
    double due;
    std::weak_ptr<Slot> slot;
    std::function<void(Slot&)> deliver;
  };
  void Schedule(double delaySeconds, const std::shared_ptr<Slot>& slot, std::function<void(Slot&)> deliver);
  void LoadSlot(const std::shared_ptr<Slot>& slot);
  void ShowSlot(const std::shared_ptr<Slot>& slot);
  void CloseRunning();
  void EnsureDriver();

  AdOverlaySettings settings;
  ViewFactory viewFactory;
  double now = 0.0;              // seconds of this provider's own clock
  double cooldownUntil = -1.0;   // loads asked for before this fail
  std::vector<Pending> pending;
  std::vector<std::shared_ptr<Slot>> startHolders;  // keep the start notification's target alive
  std::weak_ptr<Slot> running;
  AdOverlayState state;
  std::unique_ptr<AdOverlayView> view;
  int shown = 0;
  Handle<AdOverlayDriver> driver;
};
