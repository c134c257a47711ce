// The scene's life cycle and the live race: the HUD each frame, pause and the boosters.
#include "race/GameController.h"

#include <algorithm>
#include <cmath>

#include "core/Common.h"
#include "core/Constant.h"
#include "data/Clock.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "modes/CupController.h"
#include "modes/LevelData.h"
#include "online/CSLogUIEvent.h"
#include "online/PlayingDataManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "race/GameControllerKit.h"
#include "race/ViewDistanceBar.h"
#include "screens/dialogs/DialogGamePause.h"
#include "screens/dialogs/IDialogDoubleCoin.h"
#include "screens/dialogs/IDialogGamePause.h"
#include "services/AdsManager.h"
#include "vehicle/Car.h"
#include "vehicle/GasButton.h"

using namespace GameControllerKit;

// Publishes this race as INSTANCE and as RaceReports::current, through which the rest of the game
// reaches it. OnDestroying takes both back.
void GameController::OnSceneAwake() {
  INSTANCE = this;
  RaceReports::current = this;
  if (Constant::HIDE_UI_GAME)
    for (GameObject* o : listObHideDebug) SetActive(o, false);
  if (Common::mode == GameMode::CUP) CupController::ResetLevel();
  if (btnGas) {
    GameObject* hint = circleTouchBtnGas;
    // The button's callback holds a handle rather than the raw pointer, so a hint that has been
    // destroyed tests as null instead of being touched.
    Handle<GameObject> hintHandle(hint);
    btnGas->RegisterPointer([] {}, [hintHandle] {
      if (hintHandle) hintHandle->SetActive(false);
    });
  }
}

void GameController::Start() {
  if (btnBoosterSpeed) btnBoosterSpeed->onClick.AddListener([this] { OnClickBoosterSpeed(); });
  if (btnBoosterJump) btnBoosterJump->onClick.AddListener([this] { OnClickBoosterJump(); });
  if (btnBoosterFuel) btnBoosterFuel->onClick.AddListener([this] { OnClickBoosterFuel(); });
  if (btnPause) btnPause->onClick.AddListener([this] { OnClickPause(); });
  if (readyOnStart) GameReady(false);
}

// Time scale, gravity and x2Coin outlive the controller, so they are put back here. A race left
// while paused would otherwise hand a time scale of 0 to the next scene. The two pointers are
// cleared only if they still name this controller, so that a successor which has already
// registered keeps its place.
void GameController::OnDestroying() {
  Time::timeScale = 1.0f;
  Physics2D::SetGravity({0.0f, -10.0f});
  x2Coin = false;
  if (INSTANCE == this) INSTANCE = nullptr;
  if (RaceReports::current == this) RaceReports::current = nullptr;
}

// Both gauges get magnitudes, so a motor speed of -300 reads as 300.
void GameController::UpdateGauges() {
  Car* car = Car::INSTANCE;
  if (!car) return;
  if (clockRpm) clockRpm->SetClock(std::fabs(car->MotorSpeed()));
  if (clockBoost) clockBoost->SetClock(std::fabs(car->horizontalTemp));
}

// READY refreshes just the gauges, PLAYING runs the whole HUD, and other states leave it as it
// stands. The pause keys are read before these exits, because they must work in READY and PAUSE
// too.
void GameController::Update() {
  // The back key (Escape on a desktop) and a pad's Start work the pause button; a race left for
  // another window pauses by itself.
  const bool leftWindow = Input::WindowFocusLost() && state != GameState::PAUSE;
  // OnClickPause is a toggle. That is why leftWindow excludes PAUSE: losing the focus while
  // already paused would otherwise resume the race.
  if (Input::GetKeyDown(KeyCode::ESCAPE) || Input::GetKeyDown(KeyCode::PAD_START) || leftWindow) OnClickPause();
  if (state == GameState::READY) {
    UpdateGauges();
    return;
  }
  if (state != GameState::PLAYING) return;
  Car* car = Car::INSTANCE;
  if (!car) return;
  CalcMaxDistance();
  // A car without a tank size counts as empty instead of dividing by zero. With 4 of 50 left the
  // fill is 0.08, below LOW_FUEL, and the warning shows.
  const float fill = car->maxFuel > 0.0f ? car->currentFuel / car->maxFuel : 0.0f;
  if (progressFuel) progressFuel->fillAmount = fill;
  SetActive(warningLowFuel, fill < LOW_FUEL);
  SetText(textDistance, Metres(maxDistance));
  if (viewDistanceBar) {
    // The bar follows the car's present distance, while the text above shows the furthest point
    // reached. With a best of 500 the bar shows 80 at 420 and hides from 500 on; rolling back
    // below 500 brings it out again.
    const float d = car->CarDistance();
    if (d < bestDistance)
      viewDistanceBar->DisplayBest(bestDistance - d);
    else
      viewDistanceBar->HideBest();
  }
  UpdateGauges();
  // The booster overlay drains only while PLAYING, so a pause holds it. With 0.5 s left of 2 s the
  // fill is 0.25.
  if (timeLoadingBoosterSpeed > 0.0f) {
    timeLoadingBoosterSpeed -= Time::deltaTime;
    if (timeLoadingBoosterSpeed >= 0.0f) {
      if (imgLoadingBoosterSpeed && totalLoadingBoosterSpeed > 0.0f)
        imgLoadingBoosterSpeed->fillAmount = timeLoadingBoosterSpeed / totalLoadingBoosterSpeed;
    } else {
      SetActive(imgLoadingBoosterSpeed, false);
      if (imgLoadingBoosterSpeed) imgLoadingBoosterSpeed->fillAmount = 0.0f;
      // The speed button is hidden here, after its overlay has run down, and not at the click as
      // the jump and fuel buttons are.
      SetActive(btnBoosterSpeed, GameData::DATA && GameData::DATA->itemData.boosterSpeed > 0);
    }
  }
}

// Steps outside PLAYING add nothing, so the countdown and pauses do not count and the time stands
// still once GameOver has set its state.
void GameController::FixedUpdate() {
  if (state == GameState::PLAYING) timePlay += Time::fixedDeltaTime;
}

// Keeps the furthest point: a car that rolls back from 120 to 100 leaves the value at 120.
void GameController::CalcMaxDistance() {
  if (Car::INSTANCE) maxDistance = std::max(maxDistance, Car::INSTANCE->CarDistance());
}

// Must not be called while already paused: lastState would then become PAUSE and GameResume could
// not get out of it. OnClickPause checks the state first.
void GameController::GamePause() {
  lastState = state;
  state = GameState::PAUSE;
  if (Car::INSTANCE) Car::INSTANCE->PauseCar();
  Time::timeScale = 0.0f;
}

// Goes back to the state that was interrupted, so a pause taken in READY returns to READY and not
// to PLAYING.
void GameController::GameResume() {
  state = lastState;
  Time::timeScale = 1.0f;
}

void GameController::OnClickPause() {
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GAME_PAUSE);
  // The button (or the back key) again while paused works as the dialog's resume.
  if (state == GameState::PAUSE) {
    if (DialogGamePause::IsAwake()) DialogGamePause::Instance()->Close();
    OnPauseResult(IDialogGamePause::ACTION_RESUME);
    return;
  }
  // Before the race is ready and after GAMEOVER there is nothing to pause, so the click is only
  // logged.
  if (state != GameState::READY && state != GameState::PLAYING) return;
  GamePause();
  SetActive(viewPaused, true);
  Handle<GameController> self(this);
  IDialogGamePause([self](int action) {
    if (self) self->OnPauseResult(action);
  })
      .IgnoreEffectOpen()
      .IgnoreEffectClose()
      .Show();
}

void GameController::HideViewPaused() { SetActive(viewPaused, false); }

void GameController::OnPauseResult(int action) {
  // Resume and exit both take the state out of PAUSE, so a second answer to the same pause is
  // dropped here.
  if (state != GameState::PAUSE) return;
  switch (action) {
    case IDialogGamePause::ACTION_RESUME:
      HideViewPaused();
      GameResume();
      break;
    case IDialogGamePause::ACTION_EXIT:
      HideViewPaused();
      // Time has to run again before the race is ended: the end pause waits in scaled seconds,
      // which would never pass at a time scale of 0.
      GameResume();
      CarDeadByExit();
      break;
    case IDialogGamePause::ACTION_RESTART:
      RestartFromPause();
      break;
    default:
      break;
  }
}

// Starts the race over from the pause dialog. With a rewarded video available the player is first
// offered double coins; otherwise the race restarts at once and an interstitial is requested. Both
// cup modes also reset the level's standings, adventure has none to reset.
void GameController::RestartFromPause() {
  x2Coin = false;
  const bool video = AdsManager::CheckCanShowVideoReward();
  // The race stays frozen under the offer; GameReady brings the time back.
  auto thenReady = [this](bool resetCup) {
    return [this, resetCup] {
      if (resetCup) CupController::ResetLevel();
      GameReady(false);
    };
  };
  switch (Common::mode) {
    case GameMode::ADVENTURE:
      if (!video) {
        GameReady(false);
        AdsManager::ShowInterstitial("DialogGamePause_btnRestart");
        return;
      }
      OfferDoubleCoin(IDialogDoubleCoin(AdventureMapIcon()).IgnoreEffectOpen(), true, thenReady(false));
      return;
    case GameMode::CUP: {
      const int unlocked = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
      // The ladder has a second condition: the highest unlocked level, taken as 1 without level
      // data, must have reached the configured one.
      if (!video || unlocked < GameConfig::CONFIG->levelToShowDialogDoubleCoin) {
        CupController::ResetLevel();
        GameReady(false);
        AdsManager::ShowInterstitial("DialogGamePause_btnRestart");
        return;
      }
      OfferDoubleCoin(IDialogDoubleCoin(Common::currentLevel).SetAlwayClose().IgnoreEffectOpen(), true, thenReady(true));
      return;
    }
    case GameMode::DAILY_CUP:
      if (!video) {
        CupController::ResetLevel();
        GameReady(false);
        AdsManager::ShowInterstitial("DialogGamePause_btnRestart");
        return;
      }
      OfferDoubleCoin(IDialogDoubleCoin(Common::currentLevel).IgnoreEffectOpen(), true, thenReady(true));
      return;
  }
}

void GameController::OnClickBoosterSpeed() {
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GANME_BOOSTER_SPEED);
  Car* car = Car::INSTANCE;
  // Taking one from the stock is also the test for having one. It stands last in the condition, so
  // nothing is spent when the car or the profile is absent.
  if (!car || !GameData::DATA || !GameData::DATA->itemData.UpdateBoosterSpeed(-1, true)) return;
  // The 2.0 given to the car is repeated for the recorder and for the overlay below; change them
  // together.
  car->UseBoosterSpeed(30.0f, 2.0f);
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->AddPlayingDataAction(0, 2.0f);
  SetText(textBoosterSpeed, std::to_string(GameData::DATA->itemData.boosterSpeed));
  // Both values are set, so the overlay starts full, and another press restarts it at 2 s instead
  // of adding to it.
  timeLoadingBoosterSpeed = totalLoadingBoosterSpeed = 2.0f;
  if (imgLoadingBoosterSpeed) {
    imgLoadingBoosterSpeed->fillAmount = 1.0f;
    SetActive(imgLoadingBoosterSpeed, true);
  }
}

void GameController::OnClickBoosterJump() {
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GANME_BOOSTER_JUMP);
  Car* car = Car::INSTANCE;
  // As with speed, the stock is touched last, after the car and the profile are known to exist.
  if (!car || !GameData::DATA || !GameData::DATA->itemData.UpdateBoosterJump(-1, true)) return;
  car->UseBoosterJump({20.0f, 150.0f, 0.0f}, 0.3f);
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->AddPlayingDataAction(1, 0.3f);
  const int stock = GameData::DATA->itemData.boosterJump;
  SetText(textBoosterJump, std::to_string(stock));
  // Using the last one hides the button at once.
  SetActive(btnBoosterJump, stock > 0);
}

// Follows the jump booster's steps, except that no action is added to the recorded run.
void GameController::OnClickBoosterFuel() {
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GANME_BOOSTER_FUEL);
  Car* car = Car::INSTANCE;
  if (!car || !GameData::DATA || !GameData::DATA->itemData.UpdateBoosterFuel(-1, true)) return;
  car->UseBoosterFuel();
  const int stock = GameData::DATA->itemData.boosterFuel;
  SetText(textBoosterFuel, std::to_string(stock));
  SetActive(btnBoosterFuel, stock > 0);
}

// Waits before each pass, so the first rank appears RANK_PERIOD after the start. The rank stays up
// through pause and GAMEOVER and is hidden in other states, or when there is no rank above 0.
Routine GameController::UpdateCupRank() {
  while (true) {
    co_await WaitForSeconds(RANK_PERIOD);
    if (state == GameState::PLAYING || state == GameState::GAMEOVER || state == GameState::PAUSE) {
      CupController::CalcRankInRound();
      const int rank = CupController::GetMyRankInRound();
      SetActive(viewRank, rank > 0);
      SetText(textMyRank, CupController::RankText(rank));
    } else {
      SetActive(viewRank, false);
    }
  }
}
