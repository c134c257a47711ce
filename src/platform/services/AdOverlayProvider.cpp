/*
 * Plays the part of an advertising SDK on a clock of its own. Each handle owns a Slot with the
 * listener and load state; the provider holds slots only weakly, so dropping a handle ends its
 * advert and silences its notifications. Loading, showing and closing queue their notifications in
 * pending, and Tick advances the clock and the running advert, then delivers what is due. The
 * provider must be owned by a shared_ptr, because handles and the driver reach it through
 * weak_from_this.
 */
#include "platform/services/AdOverlayProvider.h"

#include <algorithm>
#include <utility>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

// Ticks the provider once a frame from the permanent scene.
class AdOverlayDriver : public Behaviour {
 public:
  // Weak, so the permanent scene object does not keep the provider alive.
  std::weak_ptr<AdOverlayProvider> provider;
  void Update() override {
    if (auto p = provider.lock()) p->Tick(Time::unscaledDeltaTime);
  }
};

// A slot is idle, loading or loaded, never the last two at once; a failed load or a show makes it
// idle again.
struct AdOverlayProvider::Slot {
  AdFormat format = AdFormat::INTERSTITIAL;
  AdListener listener;
  bool loading = false;
  bool loaded = false;
};

class AdOverlayHandle : public AdHandle {
 public:
  AdOverlayHandle(std::weak_ptr<AdOverlayProvider> provider_, std::shared_ptr<AdOverlayProvider::Slot> slot_)
      : provider(std::move(provider_)), slot(std::move(slot_)) {}
  ~AdOverlayHandle() override {
    auto p = provider.lock();
    // Closing here takes the advert off the screen, but its onClosed is dropped because the slot
    // goes with the handle.
    if (p && p->running.lock() == slot) p->CloseRunning();
  }
  // Notifications read the listener when delivered, so a new one also receives those already
  // queued.
  void SetListener(AdListener listener) override { slot->listener = std::move(listener); }
  void Load(const AdRequest&) override {
    if (auto p = provider.lock()) p->LoadSlot(slot);
  }
  bool IsLoaded() const override { return slot->loaded; }
  void Show() override {
    if (auto p = provider.lock()) p->ShowSlot(slot);
  }

 private:
  std::weak_ptr<AdOverlayProvider> provider;
  std::shared_ptr<AdOverlayProvider::Slot> slot;
};

// The driver cannot be made here: weak_from_this is still empty during construction.
AdOverlayProvider::AdOverlayProvider(AdOverlaySettings settings_, ViewFactory viewFactory_)
    : settings(settings_), viewFactory(std::move(viewFactory_)), shown(std::max(settings_.firstSequence, 0)) {}

AdOverlayProvider::~AdOverlayProvider() {
  if (AdOverlayDriver* d = driver.Get()) GameObject::Destroy(d->gameObject());
}

void AdOverlayProvider::Initialize(std::function<void()> done) {
  EnsureDriver();
  Schedule(settings.initSeconds, nullptr, [done = std::move(done)](Slot&) {
    if (done) done();
  });
}

std::unique_ptr<AdHandle> AdOverlayProvider::CreateAd(AdFormat format, const std::string&) {
  auto slot = std::make_shared<Slot>();
  slot->format = format;
  return std::make_unique<AdOverlayHandle>(weak_from_this(), slot);
}

bool AdOverlayProvider::IsShowing() const { return !running.expired(); }

const AdOverlayState* AdOverlayProvider::Showing() const { return IsShowing() ? &state : nullptr; }

void AdOverlayProvider::Schedule(double delaySeconds, const std::shared_ptr<Slot>& slot,
                                 std::function<void(Slot&)> deliver) {
  // Tried again here, as there may have been no Engine when Initialize ran.
  EnsureDriver();
  // A slotless notification (the start) is kept alive by a slot of its own.
  std::shared_ptr<Slot> holder = slot ? slot : std::make_shared<Slot>();
  pending.push_back({now + std::max(0.0, delaySeconds), holder, std::move(deliver)});
  if (!slot) startHolders.push_back(holder);
}

void AdOverlayProvider::LoadSlot(const std::shared_ptr<Slot>& slot) {
  if (slot->loading || slot->loaded) return;
  slot->loading = true;
  // Judged when the load is asked for. By default, after a close at 10.0 a Load at 11.5 fails at
  // 12.3, although the cooldown ended at 12.0.
  const bool coolingDown = now < cooldownUntil;
  Schedule(settings.loadSeconds, slot, [coolingDown](Slot& s) {
    // Cleared before the listener runs, so onFailedToLoad can call Load again.
    s.loading = false;
    if (coolingDown) {
      if (s.listener.onFailedToLoad) s.listener.onFailedToLoad("No fill: the previous advert is cooling down");
      return;
    }
    s.loaded = true;
    if (s.listener.onLoaded) s.listener.onLoaded();
  });
}

void AdOverlayProvider::ShowSlot(const std::shared_ptr<Slot>& slot) {
  // If another advert is showing, this one stays loaded and can be shown later.
  if (!slot->loaded || IsShowing()) return;
  slot->loaded = false;
  running = slot;
  state = AdOverlayState();
  state.format = slot->format;
  state.lengthSeconds = slot->format == AdFormat::REWARDED ? settings.rewardedSeconds : settings.interstitialCloseSeconds;
  state.canClose = slot->format == AdFormat::REWARDED || state.lengthSeconds <= 0.0f;
  state.sequence = shown++;
  // running and state are set by now, so the factory can already read Showing().
  if (viewFactory) view = viewFactory(*this);
  if (view) view->Refresh(state);
  Schedule(0.0, slot, [](Slot& s) {
    if (s.listener.onOpening) s.listener.onOpening();
  });
}

bool AdOverlayProvider::RequestClose() {
  if (!IsShowing() || !state.canClose) return false;
  CloseRunning();
  return true;
}

void AdOverlayProvider::CloseRunning() {
  // Locked before the reset, since onClosed still needs the slot.
  std::shared_ptr<Slot> slot = running.lock();
  running.reset();
  view.reset();
  cooldownUntil = now + settings.cooldownSeconds;
  if (slot)
    Schedule(0.0, slot, [](Slot& s) {
      if (s.listener.onClosed) s.listener.onClosed();
    });
}

void AdOverlayProvider::Tick(float unscaledDeltaSeconds) {
  now += std::max(0.0f, unscaledDeltaSeconds);
  if (std::shared_ptr<Slot> slot = running.lock()) {
    state.elapsedSeconds += std::max(0.0f, unscaledDeltaSeconds);
    if (state.elapsedSeconds >= state.lengthSeconds) {
      state.canClose = true;
      if (state.format == AdFormat::REWARDED && !state.rewardEarned) {
        state.rewardEarned = true;
        // Due at once, so it goes out later in this same Tick; rewardEarned keeps it to one per
        // advert.
        Schedule(0.0, slot, [](Slot& s) {
          if (s.listener.onEarnedReward) s.listener.onEarnedReward();
        });
      }
    }
    if (view) view->Refresh(state);
  }
  // Deliver what is due, in order; a notification may schedule more (for a later frame).
  std::vector<Pending> due;
  // Due entries move to a list of their own because listeners may add to pending while it is being
  // delivered.
  auto split = std::stable_partition(pending.begin(), pending.end(), [this](const Pending& p) { return p.due > now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
  pending.erase(split, pending.end());
  // Stable, so notifications due at the same time keep the order in which they were queued.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (Pending& p : due) {
    // This reference keeps the slot alive even if the listener destroys its handle.
    std::shared_ptr<Slot> slot = p.slot.lock();
    if (!slot) continue;  // its handle is gone: the notification has no one to reach
    p.deliver(*slot);
  }
  // A start holder is released once no queued entry points to it.
  std::erase_if(startHolders, [this](const std::shared_ptr<Slot>& holder) {
    return std::none_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.slot.lock() == holder; });
  });
}

void AdOverlayProvider::EnsureDriver() {
  // Without an Engine no driver is made, and time passes only when Tick is called directly.
  if (driver || !Engine::Instance()) return;
  GameObject* object = GameObject::Create("AdOverlay");
  GameObject::DontDestroyOnLoad(object);
  AdOverlayDriver* d = object->AddComponent<AdOverlayDriver>();
  d->provider = weak_from_this();
  driver = d;
}
