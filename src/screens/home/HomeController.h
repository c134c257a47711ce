#pragma once
#include <functional>
#include <vector>

#include "core/Events.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "screens/BaseScene.h"

class BaseButton;
class GameObject;
class Image;
class Road;
class Text;
class ViewGarage;
class ViewOnline;

// The home scene's controller: the counters, the selected car on the ground, the avatar, the
// five tabs, the button row and the checks that run when the home screen opens.
class HomeController : public BaseScene {
 public:
  static constexpr const char* TYPE_NAME = "HomeController";
  static constexpr float CAR_HELLO_FORCE = 800.0f;
  static constexpr const char* PIGGY_BONUS = "PiggyBonus";  // viewPiggyBonusGem's animator state

  static inline HomeController* INSTANCE = nullptr;
  // Kept for the whole run.
  static inline bool showUpdateVersion = false;

  // What the start checks ask of the other systems; tests replace them.
  struct Checks {
    std::function<bool()> dailyRewardDue;
    std::function<bool()> missionClaimable;
    std::function<bool()> piggyFull;
    std::function<bool()> boxWaitingTap;  // the box after a won race waits for its tap
    std::function<bool()> serverConnected;
  };
  static Checks checks;
  static void ResetChecks();

  BaseButton *btnInfo = nullptr, *btnShop = nullptr, *btnGarage = nullptr, *btnPlay = nullptr, *btnRank = nullptr,
             *btnSetting = nullptr, *btnCoin = nullptr, *btnGem = nullptr, *btnBoosterSpeed = nullptr,
             *btnBoosterJump = nullptr, *btnBoosterFuel = nullptr, *btnHomeRewaded = nullptr,
             *btnDailyReward = nullptr, *btnDailyMission = nullptr, *btnAdventure = nullptr,
             *btnPiggyBank = nullptr, *btnCar = nullptr, *btnShowTest = nullptr;
  Text* textGemReward = nullptr;
  ViewGarage* viewGarage = nullptr;
  GameObject* viewHome = nullptr;
  GameObject* viewModeCup = nullptr;
  GameObject* viewModeAdventure = nullptr;
  GameObject* viewBooster = nullptr;
  ViewOnline* viewOnline = nullptr;
  Image* imgAvatar = nullptr;
  GameObject* warningMission = nullptr;
  Road* road = nullptr;
  GameObject* viewPiggyBreakAble = nullptr;
  GameObject* viewPiggyBonusGem = nullptr;
  Text* textPiggyBonusGem = nullptr;
  Text *textCoin = nullptr, *textDiamond = nullptr, *textBoosterSpeed = nullptr, *textBoosterJump = nullptr,
       *textBoosterFuel = nullptr;
  GameObject* viewTopBar = nullptr;
  std::vector<GameObject*> allView;  // one content panel per tab id
  GameObject* viewTest = nullptr;    // the hidden test panel (ViewTest), six taps on btnShowTest
  GameObject* carParent = nullptr;
  GameObject *circleTouchBtnPlay = nullptr, *circleTouchBtnMission = nullptr,
             *circleTouchBtnBoxTimerAfterWinRace = nullptr, *circleTouchAdventureMode = nullptr,
             *circleTouchOnlineMode = nullptr;

  Handle<GameObject> currentCar;
  int currentTab = 0;
  int lastTabId = 0;

  void OnMapAdventureClick(int level);
  void ShowGarage(bool showFromMap);
  void HideGarage();
  void OnShopClick(int tab);
  void OnRankClick();
  void BackOldTab();
  // The start checks after the road: piggy bonus, new map, online hint.
  void CheckPiggyBonus();
  void CheckNewMap();
  void CheckOnlineHint();
  void RefreshWarningMission();
  void RefreshHomeReward();

 protected:
  void OnSceneAwake() override;
  void Start() override;
  void OnDestroying() override;
  void DeclareEvents(EventTable& events) override;

 private:
  void WireButtons();
  void WriteCounters();
  void LoadAvatar();
  void LoadCar(float y);
  void SetHomeShown(bool shown);
  void OnEventUpdateData(const UpdateDataEvent& e);
  void OnEventNewCar(const ChangeCarEvent& e);
  void EventUpdateRemoteConfig(const UpdateRemoteConfigEvent& e);
  void EventChangeCharacter(const ChangeCharacterEvent& e);
  void OnHomeChangeTabEvent(const HomeChangeTabEvent& e);
  Routine HintRoutine();
};
