/*
 * Opens a chosen reward screen from a table of names and handlers, and can shift the game's clock.
 * One table serves both the name check and the opening, so a name that passes Known has a handler.
 * OpenOnHome only leaves a watcher object behind; the watcher counts its updates on the home
 * scene, runs the handler once and destroys its own object.
 */
#include "app/DevDialogs.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "data/ChestType.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "screens/SceneCanvas.h"
#include "screens/dialogs/IDialogDailyReward.h"
#include "screens/dialogs/IDialogEditName.h"
#include "screens/dialogs/IDialogGetReward.h"
#include "screens/dialogs/IDialogInfo.h"
#include "screens/dialogs/IDialogMission.h"
#include "screens/dialogs/IDialogNewMapUnlocked.h"
#include "screens/dialogs/IDialogOpenBox.h"
#include "screens/dialogs/IDialogPiggyBank.h"
#include "screens/dialogs/IDialogRate.h"
#include "screens/dialogs/IDialogShop.h"
#include "screens/dialogs/IDialogSoundMusic.h"

namespace {
// Built on the first call and kept for the rest of the process. The handlers leave their argument
// unused.
const std::map<std::string, std::function<void(GameObject*)>>& Screens() {
  static const std::map<std::string, std::function<void(GameObject*)>> screens = {
      {"shop", [](GameObject*) { IDialogShop().SetTab(IDialogShop::TAB_COIN).Show(); }},
      {"missions", [](GameObject*) { IDialogMission().Show(); }},
      {"piggy", [](GameObject*) { IDialogPiggyBank().Show(); }},
      {"daily", [](GameObject*) { IDialogDailyReward().Show(); }},
      {"info", [](GameObject*) { IDialogInfo().Show(); }},
      {"settings", [](GameObject*) { IDialogSoundMusic().Show(); }},
      {"rate", [](GameObject*) { IDialogRate().Show(); }},
      {"name", [](GameObject*) { IDialogEditName().Show(); }},
      {"newmap", [](GameObject*) { IDialogNewMapUnlocked(MapId::DESERT).Show(); }},
      {"reward",
       [](GameObject*) {
         IDialogGetReward()
             .AddItem(IDialogGetReward::TYPE_COIN, 1250)
             .AcceptX2Coin(1250)
             .AddItem(IDialogGetReward::TYPE_GEM, 5)
             .AddItem(IDialogGetReward::TYPE_BOOSTER_JUMP, 2)
             .Show();
       }},
      {"chest",
       [](GameObject*) {
         IDialogOpenBox(ChestType::GOLDEN).SetCoin(2500).AcceptX2Coin(2500).SetBoosterFuel(2).Show();
       }},
  };
  return screens;
}

class DevDialogWatcher : public Behaviour {
 public:
  std::string screen;
  float waited = 0;
  void Update() override {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene || scene->name != "HOME") return;
    // Time goes by updates, not by a clock: half a second at 1/60 each is about 30 updates,
    // whatever the real frame rate. Updates in other scenes have returned above and do not count.
    waited += 1.0f / 60;
    if (waited < 0.5f) return;
    // A home screen without the dialog container gets a canvas of its own.
    GameObject* allView = SceneCanvas::FindAllView();
    if (!allView) allView = SceneCanvas::Create(SceneCanvas::SORTING_ORDER + 1).allView;
    auto found = Screens().find(screen);
    // The watcher goes either way, so an unknown name opens nothing and is not tried again.
    if (found != Screens().end()) found->second(allView);
    GameObject::Destroy(gameObject());
  }
};
}  // namespace

bool DevDialogs::Known(const std::string& name) { return Screens().count(name) > 0; }

void DevDialogs::OpenOnHome(const std::string& name) {
  GameObject* watcher = GameObject::Create("DevDialogs");
  GameObject::DontDestroyOnLoad(watcher);
  watcher->AddComponent<DevDialogWatcher>()->screen = name;
}

void DevDialogs::ShiftClock(double hours) {
  // Whole milliseconds, cut towards zero: 1.5 hours give 5400000, and -2 hours give -7200000. The
  // source below adds this to the system clock at each reading, so time keeps running; since it
  // does not read WallClock, a second shift is not added to the first.
  const int64_t offset = static_cast<int64_t>(hours * 3600.0 * 1000.0);
  WallClock::SetSource([offset] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + offset;
  });
}
