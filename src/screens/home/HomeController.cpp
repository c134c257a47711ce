/*
 * Runs the home scene: it fills the counters, shows the selected car, switches tabs and leads into
 * the garage or a race. Start prepares the views, pushes a tab event for the mode in Common, and
 * starts the road run and the hint loop. OnHomeChangeTabEvent is where a tab turns into a game
 * mode and level, which the garage and the race then read from Common. Dialog, road and garage
 * callbacks hold a Handle to the controller and check it, since they can fire after the scene is
 * gone.
 */
#include "screens/home/HomeController.h"

#include <string>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "online/CSLogUIEvent.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/MySceneManager.h"
#include "screens/dialogs/IDialogConfirmHomeReward.h"
#include "screens/dialogs/IDialogDailyReward.h"
#include "screens/dialogs/IDialogInfo.h"
#include "screens/dialogs/IDialogMission.h"
#include "screens/dialogs/IDialogNewMapUnlocked.h"
#include "screens/dialogs/IDialogNotify.h"
#include "screens/dialogs/IDialogPiggyBank.h"
#include "screens/dialogs/IDialogRank.h"
#include "screens/dialogs/IDialogShop.h"
#include "screens/dialogs/IDialogSoundMusic.h"
#include "screens/home/HomeConditions.h"
#include "screens/home/Tab.h"
#include "screens/home/ViewOnline.h"
#include "screens/maps/Road.h"
#include "screens/widgets/BaseButton.h"
#include "platform/Application.h"
#include "services/AdsManager.h"
#include "sound/SoundManager.h"
#include "vehicle/Car.h"
#include "screens/garage/ViewGarage.h"

namespace {
// The car is placed higher when the scene starts than when it is replaced later by a car change or
// on return from the garage.
constexpr float CAR_START_Y = 0.8f;
constexpr float CAR_CHANGE_Y = 0.5f;

void Log(EUIId id) { CSLogUIEvent::Send(EViewId::HOME, id); }

// Accepts null, so a layout may leave out views without each caller testing for them.
void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The rank list opened from the tab bar follows the mode last played or chosen: DAILY_CUP gives 2,
// ADVENTURE 1, and CUP, like any other mode, 0.
int RankTypeForMode(GameMode mode) {
  switch (mode) {
    case GameMode::ADVENTURE: return 1;
    case GameMode::DAILY_CUP: return 2;
    default: return 0;
  }
}

// Straight to the race the home screen set up: what the garage's play button does when the
// garage is not part of this build.
void StartRace() {
  if (MySceneManager* scenes = MySceneManager::Instance()) scenes->ChangeScene(EScene::GAME);
}
}  // namespace

// Kept as replaceable functions so that the answers can be swapped; ResetChecks puts the real ones
// back. Callers test each one for being empty, and an empty check counts as no.
HomeController::Checks HomeController::checks = HomeConditions::Defaults();

void HomeController::ResetChecks() { checks = HomeConditions::Defaults(); }

void HomeController::OnSceneAwake() { INSTANCE = this; }

void HomeController::OnDestroying() {
  // Only the current instance clears the pointer, so a scene destroyed after its successor awoke
  // does not wipe the successor's entry.
  if (INSTANCE == this) INSTANCE = nullptr;
}

void HomeController::DeclareEvents(EventTable& events) {
  // The base scene's own events are declared first; without this call they would be lost to this
  // override.
  BaseScene::DeclareEvents(events);
  events.On(&HomeController::OnEventUpdateData)
      .On(&HomeController::OnEventNewCar)
      .On(&HomeController::EventUpdateRemoteConfig)
      .On(&HomeController::EventChangeCharacter)
      .On(&HomeController::OnHomeChangeTabEvent);
}

void HomeController::Start() {
  WriteCounters();
  RefreshHomeReward();
  LoadAvatar();
  WireButtons();
  RefreshWarningMission();

  if (viewGarage) viewGarage->Hide();
  SetShown(viewHome, true);
  SetShown(viewModeCup, Common::mode == GameMode::CUP);
  SetShown(viewModeAdventure, Common::mode == GameMode::ADVENTURE);
  if (Common::mode == GameMode::DAILY_CUP && viewOnline) viewOnline->Show();

  // Any mode other than ADVENTURE and DAILY_CUP opens the cup tab, whose handler then sets
  // Common::mode to CUP. Coming back from a daily cup race gives TAB_ONLINE and keeps the mode.
  const int tab = Common::mode == GameMode::ADVENTURE   ? Tab::TAB_ADVENTURE
                  : Common::mode == GameMode::DAILY_CUP ? Tab::TAB_ONLINE
                                                        : Tab::TAB_CUP;
  PushEvent(HomeChangeTabEvent(tab));

  SetShown(circleTouchAdventureMode, false);
  SetShown(circleTouchOnlineMode, false);
  // The parent is switched off while the car is built under it, so the car appears only once it
  // stands at its start height.
  SetShown(carParent, false);
  LoadCar(CAR_START_Y);
  SetShown(carParent, true);

  SoundManager::PlayMusic(ESound::MUSIC_HOME);

  Handle<HomeController> self(this);
  // These checks wait for the road run to finish, and run at once when the scene has no road.
  auto afterRoad = [self] {
    if (!self) return;
    self->CheckPiggyBonus();
    self->CheckNewMap();
    self->CheckOnlineHint();
  };
  if (road) road->CheckRunCar(afterRoad);
  else afterRoad();

  if (checks.dailyRewardDue && checks.dailyRewardDue()) {
    // Closing the reward dialog refreshes the mission warning, as the answer may have changed
    // while it was open.
    IDialogDailyReward([self](int) {
      if (self) self->RefreshWarningMission();
    }).Show();
  } else {
    RefreshWarningMission();
  }
  StartRoutine(HintRoutine());
}

void HomeController::WireButtons() {
  // Skips buttons the layout does not have, so the wiring below needs no null tests.
  auto on = [](BaseButton* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
  };
  on(btnInfo, [] {
    IDialogInfo().Show();
    Log(EUIId::HOME_BTN_INFO);
  });
  on(btnHomeRewaded, [] {
    IDialogConfirmHomeReward().Show();
    Log(EUIId::HOME_BTN_HOME_REWARD);
  });
  on(btnDailyReward, [] {
    IDialogDailyReward().Show();
    Log(EUIId::HOME_BTN_DAILY_REWARD);
  });
  on(btnDailyMission, [this] {
    Handle<HomeController> self(this);
    IDialogMission([self](int) {
      if (self) self->RefreshWarningMission();
    }).Show();
    Log(EUIId::HOME_BTN_DAILY_MISSION);
  });
  // Goes straight to the race without passing through the garage, so mode and level must be
  // written here first. Without adventure data the level is 0.
  on(btnAdventure, [] {
    Common::mode = GameMode::ADVENTURE;
    Common::currentLevel = LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : 0;
    StartRace();
  });
  on(btnPiggyBank, [] { IDialogPiggyBank([](int) {}).Show(); });
  on(btnSetting, [] { IDialogSoundMusic().Show(); });
  on(btnCoin, [this] { OnShopClick(IDialogShop::TAB_COIN); });
  on(btnGem, [this] { OnShopClick(IDialogShop::TAB_GEM); });
  for (BaseButton* booster : {btnBoosterSpeed, btnBoosterJump, btnBoosterFuel})
    on(booster, [this] { OnShopClick(IDialogShop::TAB_BOOSTER); });
  on(btnShop, [this] { OnShopClick(IDialogShop::TAB_OFFER); });
  // This button does not change the tab, so closing the dialog only shows the home views again,
  // while OnRankClick also has to return to the previous tab.
  on(btnRank, [this] {
    if (!(checks.serverConnected && checks.serverConnected())) {
      IDialogNotify("No internet connection!").Show();
      return;
    }
    SetHomeShown(false);
    Handle<HomeController> self(this);
    IDialogRank([self](int) {
      if (self) self->SetHomeShown(true);
    })
        .IgnoreEffectOpen()
        .IgnoreEffectClose()
        .Show();
    Log(EUIId::HOME_BTN_RANK);
  });
  on(btnGarage, [this] {
    ShowGarage(false);
    Log(EUIId::HOME_BTN_GARAGE);
  });
  on(btnPlay, [this] {
    // Only the name is set here; the level number was written when the cup tab was opened. With
    // levelNeedPlay at 5 the name is "Level 5", and without level data "Level 1".
    Common::currentLevelName = "Level " + std::to_string(LevelData::DATA ? LevelData::DATA->levelNeedPlay : 1);
    ShowGarage(false);
    Log(EUIId::HOME_BTN_PLAY);
  });
  on(btnCar, [this] {
    if (GameObject* car = currentCar.Get())
      if (Car* c = car->GetComponent<Car>()) c->SayHello(CAR_HELLO_FORCE);
  });
}

// Also runs on each UpdateDataEvent, which keeps money and boosters current after a purchase.
// Without a profile the old texts stay.
void HomeController::WriteCounters() {
  const GameData* profile = GameData::DATA.get();
  if (!profile) return;
  if (textCoin) textCoin->text = AppUtils::FormatNumber(profile->coin);
  if (textDiamond) textDiamond->text = AppUtils::FormatNumber(profile->gem);
  if (textBoosterSpeed) textBoosterSpeed->text = std::to_string(profile->itemData.boosterSpeed);
  if (textBoosterJump) textBoosterJump->text = std::to_string(profile->itemData.boosterJump);
  if (textBoosterFuel) textBoosterFuel->text = std::to_string(profile->itemData.boosterFuel);
}

// Called again when the remote configuration arrives.
void HomeController::RefreshHomeReward() {
  const int64_t gems = GameConfig::CONFIG ? GameConfig::CONFIG->gemHomeRewarded : 0;
  if (textGemReward) textGemReward->text = "+" + AppUtils::FormatNumber(gems);
  // Without an advert to show, the offer would promise what it cannot give.
  if (btnHomeRewaded) btnHomeRewaded->gameObject()->SetActive(gems > 0 && AdsManager::CheckCanShowVideoReward());
}

void HomeController::RefreshWarningMission() {
  SetShown(warningMission, checks.missionClaimable && checks.missionClaimable());
}

void HomeController::LoadAvatar() {
  if (!imgAvatar) return;
  const int id = GameData::DATA ? GameData::DATA->characterData.selectedCharacterId : 0;
  imgAvatar->sprite = "Sprites/Character/Avatars/Character" + std::to_string(id);
  imgAvatar->SetNativeSize();
}

// Replaces the car on show with the one selected in the profile. The handle is emptied first, so a
// missing template leaves no car rather than a stale one, and btnCar then does nothing. For
// selectedCarId 3 the template is Cars/Car3; without a profile it is Cars/Car0.
void HomeController::LoadCar(float y) {
  if (GameObject* old = currentCar.Get()) GameObject::Destroy(old);
  currentCar = Handle<GameObject>();
  if (!carParent) return;
  const int carId = GameData::DATA ? GameData::DATA->carData.selectedCarId : 0;
  const std::string path = "Cars/Car" + std::to_string(carId);
  if (!Resources::HasTemplate(path)) {
    AppUtils::LogError("HomeController: no car template '" + path + "'");
    return;
  }
  GameObject* car = Resources::Instantiate(path, carParent);
  if (!car) return;
  car->transform().SetPosition({0.0f, y, 0.0f});
  if (Car* c = car->GetComponent<Car>()) {
    c->ChangeSkin(-1);
  }
  currentCar = Handle<GameObject>(car);
}

void HomeController::SetHomeShown(bool shown) {
  SetShown(viewHome, shown);
  SetShown(viewBooster, shown);
}

void HomeController::OnEventUpdateData(const UpdateDataEvent&) { WriteCounters(); }

void HomeController::OnEventNewCar(const ChangeCarEvent&) { LoadCar(CAR_CHANGE_Y); }

void HomeController::EventChangeCharacter(const ChangeCharacterEvent&) { LoadAvatar(); }

void HomeController::EventUpdateRemoteConfig(const UpdateRemoteConfigEvent&) {
  RefreshHomeReward();
  if (showUpdateVersion) return;
  // Set before the version is compared, so the first event alone decides and later ones cannot
  // raise the notice again.
  showUpdateVersion = true;
  const RemoteConfig* remote = RemoteConfig::CONFIG.get();
  if (!remote || AppUtils::GetAppVersion() >= remote->lastVersion) return;
  // Copied into the callback, so opening the store does not depend on the configuration object
  // still being there when the player answers.
  const std::string url = remote->storeUrl;
  IDialogNotify("New version is available on Play Store. Please update now!", [url](int action) {
    if (action == IDialogNotify::ACTION_OK) Application::OpenURL(url);
  })
      .SetConfirmMode()
      .Show();
}

void HomeController::OnHomeChangeTabEvent(const HomeChangeTabEvent& e) {
  // The tab being left is remembered for BackOldTab, so this must come before currentTab is
  // overwritten.
  lastTabId = currentTab;
  currentTab = e.tapId;
  // A view's index in allView is its tab id. The switch below runs afterwards, so what a case
  // shows or hides wins over this loop.
  for (size_t i = 0; i < allView.size(); ++i) SetShown(allView[i], static_cast<int>(i) == e.tapId);
  SetShown(viewTopBar, e.tapId == 0 || e.tapId == 1 || e.tapId == 2 || e.tapId == 4);
  switch (e.tapId) {
    case Tab::TAB_ONLINE:
      Common::mode = GameMode::DAILY_CUP;
      SetShown(viewHome, true);
      SetShown(viewModeCup, false);
      SetShown(viewModeAdventure, false);
      if (viewOnline) viewOnline->Show();
      SetShown(circleTouchOnlineMode, false);
      break;
    case Tab::TAB_ADVENTURE:
      Common::mode = GameMode::ADVENTURE;
      Common::currentLevel = LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : 0;
      SetShown(viewHome, true);
      SetShown(viewModeAdventure, true);
      SetShown(viewModeCup, false);
      if (viewOnline) viewOnline->Hide();
      SetShown(circleTouchAdventureMode, false);
      break;
    case Tab::TAB_CUP:
      Common::mode = GameMode::CUP;
      // Level 1 stands in when there is no level data, matching the name btnPlay builds.
      Common::currentLevel = LevelData::DATA ? LevelData::DATA->levelNeedPlay : 1;
      SetShown(viewHome, true);
      SetShown(viewModeCup, true);
      SetShown(viewModeAdventure, false);
      if (viewOnline) viewOnline->Hide();
      break;
    case Tab::TAB_RANK:
      // Common::mode is left alone here and for the shop, so the rank dialog can still pick its
      // list by the mode of the tab the player came from.
      OnRankClick();
      break;
    case Tab::TAB_SHOP:
      OnShopClick(IDialogShop::TAB_OFFER);
      break;
    default:
      break;
  }
}

// Serves both the shop tab and the money and booster buttons, which differ only in the page they
// open.
void HomeController::OnShopClick(int tab) {
  SetShown(viewHome, false);
  Handle<HomeController> self(this);
  IDialogShop([self](int) {
    if (!self) return;
    SetShown(self->viewHome, true);
    self->BackOldTab();
  })
      .SetTab(tab)
      .IgnoreEffectOpen()
      .IgnoreEffectClose()
      .Show();
  Log(EUIId::HOME_BTN_SHOP);
}

void HomeController::OnRankClick() {
  SetHomeShown(false);
  Handle<HomeController> self(this);
  IDialogRank([self](int) {
    if (!self) return;
    self->SetHomeShown(true);
    self->BackOldTab();
  })
      .SetType(RankTypeForMode(Common::mode))
      .IgnoreEffectOpen()
      .IgnoreEffectClose()
      .Show();
  Log(EUIId::HOME_BTN_RANK);
}

// currentTab is set back before the event, so the handler records the restored tab as the last one
// too. From cup to shop, last is cup and current is shop; after closing, both are cup, and the
// dialog does not reopen.
void HomeController::BackOldTab() {
  currentTab = lastTabId;
  PushEvent(HomeChangeTabEvent(lastTabId));
}

void HomeController::OnMapAdventureClick(int level) {
  const LevelAdventureItemConfig* map =
      GameConfig::CONFIG ? GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(level) : nullptr;
  // An unknown map neither changes the level name nor opens the garage.
  if (!map) return;
  Common::currentLevelName = map->name;
  ShowGarage(false);
  Log(EUIId::HOME_BTN_PLAY_ADVENTURE);
}

void HomeController::ShowGarage(bool /*showFromMap*/) {

  if (viewGarage) {
    SetHomeShown(false);
    Handle<HomeController> self(this);
    // The garage calls this back when it hides, which brings the home views back through
    // HideGarage.
    viewGarage->Show([self] {
      if (self) self->HideGarage();
    });
    return;
  }
  StartRace();
}

void HomeController::HideGarage() {
  // The car is built anew on return, so the home screen does not keep the model from before the
  // garage visit.
  LoadCar(CAR_CHANGE_Y);
  SetHomeShown(true);
}

void HomeController::CheckPiggyBonus() {
  if (Common::showBonusPiggyInHome) {
    // The flag lives in Common and outlasts the scene, so it is cleared to show the bonus only
    // once.
    Common::showBonusPiggyInHome = false;
    if (textPiggyBonusGem) textPiggyBonusGem->text = "+" + AppUtils::FormatNumber(Common::dGemBonusPiggy);
    auto* animator = viewPiggyBonusGem ? viewPiggyBonusGem->GetComponent<Animator>() : nullptr;
    // Where the animation is missing or will not play, the view is simply switched on.
    if (!animator || !animator->Play(PIGGY_BONUS)) SetShown(viewPiggyBonusGem, true);
  } else {
    SetShown(viewPiggyBonusGem, false);
  }
  SetShown(viewPiggyBreakAble, checks.piggyFull && checks.piggyFull());
}

void HomeController::CheckNewMap() {
  SetShown(circleTouchAdventureMode, false);
  if (!Common::needShowDialogNewMapAdventureUnlocked) return;
  Common::needShowDialogNewMapAdventureUnlocked = false;
  Handle<HomeController> self(this);
  // The hint flag is read and cleared only when the dialog closes. If the scene has gone by then,
  // the flag stays set for the next home scene.
  IDialogNewMapUnlocked(static_cast<MapId>(Common::newUnlockAdventureLevel), [self](int) {
    if (!self) return;
    const bool hint = Common::needShowCircleTouchAdventureMode;
    Common::needShowCircleTouchAdventureMode = false;
    SetShown(self->circleTouchAdventureMode, hint);
  }).Show();
}

void HomeController::CheckOnlineHint() {
  const bool hint = Common::needShowCircleTouchOnlineMode;
  // Cleared whether or not the view exists, so the hint is offered on one visit only.
  Common::needShowCircleTouchOnlineMode = false;
  SetShown(circleTouchOnlineMode, hint);
}

// Shows at most one of the box, mission and play hints, in that order of priority. With a box
// waiting and a mission claimable, only the box is marked; once the box is dealt with, the mission
// takes over within about a second, and play comes last.
Routine HomeController::HintRoutine() {
  // From lastLevelUnlock 3 on, the hints are switched off and the loop never starts. The level is
  // tested only here, so a loop that has begun runs on, as it also does without level data.
  if (LevelData::DATA && LevelData::DATA->lastLevelUnlock > 2) {
    SetShown(circleTouchBtnBoxTimerAfterWinRace, false);
    SetShown(circleTouchBtnMission, false);
    SetShown(circleTouchBtnPlay, false);
    co_return;
  }
  while (true) {
    const bool box = checks.boxWaitingTap && checks.boxWaitingTap();
    const bool mission = !box && checks.missionClaimable && checks.missionClaimable();
    SetShown(circleTouchBtnBoxTimerAfterWinRace, box);
    SetShown(circleTouchBtnMission, mission);
    SetShown(circleTouchBtnPlay, !box && !mission);
    SetShown(circleTouchAdventureMode, false);
    // The pause hands control back to the game; without it the loop would never return.
    co_await WaitForSeconds(1.0f);
  }
}
