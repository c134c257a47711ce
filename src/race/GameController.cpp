#include "race/GameController.h"

#include "platform/anim/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "core/Constant.h"
#include "data/Clock.h"
#include "data/CarReward.h"
#include "data/ChestRewardItemType.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "maps/MapLoader.h"
#include "maps/MapPath.h"
#include "modes/BoxData.h"
#include "modes/CupController.h"
#include "modes/DailyCupData.h"
#include "modes/DailyCupInfo.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "modes/MissionData.h"
#include "modes/MissionType.h"
#include "modes/PiggyData.h"
#include "online/CSLogUIEvent.h"
#include "online/PlayingDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/RaceResult.h"
#include "race/ViewDistanceBar.h"
#include "screens/MySceneManager.h"
#include "screens/dialogs/DialogGamePause.h"
#include "screens/dialogs/IDialogDoubleCoin.h"
#include "screens/dialogs/IDialogFinishDailyCup.h"
#include "online/CSFinishDailyCup.h"
#include "online/CSLogPlayEvent.h"
#include "online/CSLogPlayingData.h"
#include "online/ConnectionManager.h"
#include "online/ServerOutbox.h"
#include "screens/dialogs/IDialogFinishRound.h"
#include "screens/dialogs/IDialogGameFinishReward.h"
#include "screens/dialogs/IDialogGameOver.h"
#include "screens/dialogs/IDialogGamePause.h"
#include "screens/dialogs/IDialogOpenBox.h"
#include "screens/dialogs/IDialogRate.h"
#include "screens/dialogs/IDialogRevive.h"
#include "screens/dialogs/IDialogWaitingPlayer.h"
#include "services/AdsManager.h"
#include "sound/SoundManager.h"
#include "vehicle/Car.h"
#include "vehicle/GasButton.h"

namespace {
void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
void SetActive(Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
void SetText(Text* t, const std::string& value) {
  if (t) t->text = value;
}
std::string Metres(float distance) { return AppUtils::FormatNumber(static_cast<int64_t>(static_cast<int>(distance))) + "m"; }
bool IsCupMode(GameMode m) { return m == GameMode::CUP || m == GameMode::DAILY_CUP; }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The double-coin offer of an adventure shows the picture of the selected map.
MapId AdventureMapIcon() {
  return static_cast<MapId>(LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : 0);
}

int FreeReviveUsed() { return SecurePrefs::GetInt(GameController::PREF_FREE_REVIVE_USE, 0); }
}  // namespace

void GameController::OnSceneAwake() {
  INSTANCE = this;
  if (Constant::HIDE_UI_GAME)
    for (GameObject* o : listObHideDebug) SetActive(o, false);
  if (Common::mode == GameMode::CUP) CupController::ResetLevel();
  if (btnGas) {
    GameObject* hint = circleTouchBtnGas;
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

void GameController::OnDestroying() {
  Time::timeScale = 1.0f;
  Physics2D::SetGravity({0.0f, -10.0f});
  x2Coin = false;
  if (INSTANCE == this) INSTANCE = nullptr;
}

void GameController::ShowBoosterStocks() {
  const ItemData* items = GameData::DATA ? &GameData::DATA->itemData : nullptr;
  const int speed = items ? items->boosterSpeed : 0;
  const int jump = items ? items->boosterJump : 0;
  const int fuel = items ? items->boosterFuel : 0;
  SetText(textBoosterSpeed, std::to_string(speed));
  SetText(textBoosterJump, std::to_string(jump));
  SetText(textBoosterFuel, std::to_string(fuel));
  SetActive(btnBoosterSpeed, speed > 0);
  SetActive(btnBoosterJump, jump > 0);
  SetActive(btnBoosterFuel, fuel > 0);
}

void GameController::GameReady(bool revive) {
  AppUtils::Log("GameReady");
  if (state == GameState::READY) return;
  state = GameState::READY;
  endReason.clear();
  raceBooked = false;
  Time::timeScale = 1.0f;
  StopAllRoutines();
  if (animator) animator->Play("GameReady");

  distanceCarToFuel = 0.0f;
  timePlay = revive ? reviveTimePlay : 0.0f;
  SetText(textDistance, "0m");
  // The live rank shows once there is one (the update routine brings it back).
  SetActive(viewRank, false);
  maxDistance = 0.0f;

  currentCoin = GameData::DATA ? GameData::DATA->coin : 0;
  if (!revive) {
    collectedCoin = 0;
    collectedStar = 0;
  }
  SetText(textCoin, AppUtils::FormatNumber(currentCoin));
  ShowBoosterStocks();

  if (progressFuel) progressFuel->fillAmount = 1.0f;
  // The notice routines were stopped with the others; their texts go with them.
  isShowFlip = isShowInAir = false;
  SetActive(textCarInAir, false);
  SetActive(textCarFlip, false);
  SetActive(textCountDown, false);
  SetActive(textRequired, false);
  SetActive(textDistanceBonus, false);
  SetActive(warningLowFuel, false);
  SetActive(imgLoadingBoosterSpeed, false);
  SetActive(viewPaused, false);
  timeLoadingBoosterSpeed = 0.0f;
  if (viewDistanceBar) viewDistanceBar->Reset();
  ResetChest();
  SetActive(circleTouchBtnGas, Common::currentLevel == 1);

  if (!mapLoader || !mapLoader->LoadMap()) {
    Log::Error("GameController: the race map could not be loaded; back to the home scene");
    LeaveRace();
    // A scripted run waits for a race that will not come: end it.
    if (quitAfterGameOver)
      if (Engine* e = Engine::Instance()) e->Quit(1);
    return;
  }
  // The engine gauge's scale follows the car: its full motor reads at 80 %, in the red.
  if (clockRpm && Car::INSTANCE && Car::INSTANCE->motorPower > 0.0f)
    clockRpm->maxValue = Car::INSTANCE->motorPower * RPM_SCALE_OVER_MOTOR;

  switch (Common::mode) {
    case GameMode::ADVENTURE: {
      const auto* config = GameConfig::CONFIG->levelAdventureConfig.GetCurrentLevelAdventureConfig();
      bestDistance = config ? static_cast<float>(config->mapDistance) : 0.0f;
      break;
    }
    case GameMode::CUP:
      bestDistance = CupController::Distance();
      break;
    case GameMode::DAILY_CUP:
      bestDistance = mapLoader->currentMapPath ? mapLoader->currentMapPath->mapLength : 0.0f;
      break;
  }
  SetText(textBestDistance, Metres(bestDistance));

  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) {
    recorder->SetListCar(mapLoader->listCar);
    Car* car = Car::INSTANCE;
    if (RemoteConfig::CONFIG->enablePlayingData && IsCupMode(Common::mode) && car) {
      const GameData* profile = GameData::DATA.get();
      const int skin = profile ? profile->carData.GetSkin(car->carId) : 0;
      const int character = profile ? profile->characterData.selectedCharacterId : 0;
      const int mapVersion = mapLoader->currentMapPath ? mapLoader->currentMapPath->mapVersion : 0;
      recorder->Reset(Common::currentLevel, mapVersion, car->carId, skin, character, mapLoader->listCar);
    }
  }

  if (revive)
    BegineRevive();
  else
    ResetRevive();

  if (Common::mode == GameMode::DAILY_CUP)
    ShowWaitingPlayer();
  else
    StartRoutine(DelayToPlay(revive));
  if (IsCupMode(Common::mode)) StartRoutine(UpdateCupRank());
  CSLogPlayEvent::SendEventStartGame(Common::currentLevel, Car::INSTANCE ? Car::INSTANCE->carId : 0);

  const int music = mapLoader->currentMapPath ? mapLoader->currentMapPath->sound : 0;
  if (mapLoader->currentMapPath) SoundManager::SetRaceMusicStyle(static_cast<int>(mapLoader->currentMapPath->mapId));
  SoundManager::PlayMusic(music == static_cast<int>(ESound::NON) ? ESound::MUSIC_GAME_1 : static_cast<ESound>(music));
}

void GameController::ShowWaitingPlayer() {
  // The waiting dialog fetches the other players' runs; whatever it brings, race what is held.
  Handle<GameController> self(this);
  IDialogWaitingPlayer([self](int /*action*/) {
    // Paused meanwhile, the countdown starts and holds until the race resumes.
    const bool waiting = self && (self->state == GameState::READY ||
                                  (self->state == GameState::PAUSE && self->lastState == GameState::READY));
    if (!waiting) return;
    if (Common::dailyCupInfo && self->mapLoader) {
      auto it = Common::dicListPlayingData.find(Common::dailyCupInfo->id);
      if (it != Common::dicListPlayingData.end()) {
        self->mapLoader->LoadBot(it->second);
        if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE)
          recorder->SetListCar(self->mapLoader->listCar);
      }
    }
    self->StartRoutine(self->DelayToPlay(false));
  })
      .IgnoreEffectOpen()
      .IgnoreEffectClose()
      .Show();
}

void GameController::PulseCountDown(const char* value, ESound sound) {
  SoundManager::PlaySound(sound);
  if (!textCountDown) return;
  Transform* t = textCountDown->transform();
  t->localScale = {1, 1, 1};
  Tweens::Kill(t->gameObject());
  Handle<GameObject> alive(t->gameObject());
  Tweens::Scale(t, {1.1f, 1.1f, 1.0f}, 0.2f)->SetLink(t->gameObject()).OnComplete([alive] {
    if (alive) Tweens::Scale(&alive->transform(), {1, 1, 1}, 0.5f)->SetLink(alive.Get());
  });
  textCountDown->text = value;
}

Routine GameController::DelayToPlay(bool revive) {
  if (textCountDown) {
    textCountDown->text = Upper(Common::currentLevelName);
    textCountDown->transform()->localScale = {1, 1, 1};
    SetActive(textCountDown, true);
  }
  if (GameConfig::CONFIG->enableMaxRankToUnlock && textRequired) {
    const std::string rank = mapLoader && mapLoader->currentMapPath ? mapLoader->currentMapPath->RankRequiredStr()
                                                                      : CupController::RankText(3);
    textRequired->text = "Reach " + rank + " to unlock the next level";
    SetActive(textRequired, true);
  }
  // A race left through the pause dialog during the countdown has ended: the countdown ends
  // with it, and the race never starts behind its result.
  auto ended = [this] {
    if (state != GameState::GAMEOVER) return false;
    SetActive(textCountDown, false);
    SetActive(textRequired, false);
    return true;
  };
  co_await WaitForSeconds(2.0f);
  if (ended()) co_return;
  PulseCountDown("3", ESound::COUNT_THREE);
  co_await WaitForSeconds(1.0f);
  if (ended()) co_return;
  PulseCountDown("2", ESound::COUNT_TWO);
  co_await WaitForSeconds(1.0f);
  if (ended()) co_return;
  PulseCountDown("1", ESound::COUNT_ONE);
  co_await WaitForSeconds(1.0f);
  if (ended()) co_return;
  SoundManager::PlaySound(ESound::COUNT_GO);
  SetActive(textCountDown, false);
  co_await WaitForSeconds(1.0f);
  if (ended()) co_return;
  SetActive(textRequired, false);
  GamePlay(revive);
}

void GameController::GamePlay(bool revive) {
  if (state == GameState::GAMEOVER) return;
  AppUtils::Log("GamePlay");
  if (state == GameState::PLAYING) return;
  state = GameState::PLAYING;
  if (mapLoader)
    for (Car* car : mapLoader->listCar)
      if (car) car->ReleaseCarAxis();
  if (revive) StartRevive();
}

void GameController::UpdateGauges() {
  Car* car = Car::INSTANCE;
  if (!car) return;
  if (clockRpm) clockRpm->SetClock(std::fabs(car->MotorSpeed()));
  if (clockBoost) clockBoost->SetClock(std::fabs(car->horizontalTemp));
}

void GameController::Update() {
  // The back key (Escape on a desktop) and a pad's Start work the pause button; a race left for
  // another window pauses by itself.
  const bool leftWindow = Input::WindowFocusLost() && state != GameState::PAUSE;
  if (Input::GetKeyDown(KeyCode::ESCAPE) || Input::GetKeyDown(KeyCode::PAD_START) || leftWindow) OnClickPause();
  if (state == GameState::READY) {
    UpdateGauges();
    return;
  }
  if (state != GameState::PLAYING) return;
  Car* car = Car::INSTANCE;
  if (!car) return;
  CalcMaxDistance();
  const float fill = car->maxFuel > 0.0f ? car->currentFuel / car->maxFuel : 0.0f;
  if (progressFuel) progressFuel->fillAmount = fill;
  SetActive(warningLowFuel, fill < LOW_FUEL);
  SetText(textDistance, Metres(maxDistance));
  if (viewDistanceBar) {
    const float d = car->CarDistance();
    if (d < bestDistance)
      viewDistanceBar->DisplayBest(bestDistance - d);
    else
      viewDistanceBar->HideBest();
  }
  UpdateGauges();
  if (timeLoadingBoosterSpeed > 0.0f) {
    timeLoadingBoosterSpeed -= Time::deltaTime;
    if (timeLoadingBoosterSpeed >= 0.0f) {
      if (imgLoadingBoosterSpeed && totalLoadingBoosterSpeed > 0.0f)
        imgLoadingBoosterSpeed->fillAmount = timeLoadingBoosterSpeed / totalLoadingBoosterSpeed;
    } else {
      SetActive(imgLoadingBoosterSpeed, false);
      if (imgLoadingBoosterSpeed) imgLoadingBoosterSpeed->fillAmount = 0.0f;
      SetActive(btnBoosterSpeed, GameData::DATA && GameData::DATA->itemData.boosterSpeed > 0);
    }
  }
}

void GameController::FixedUpdate() {
  if (state == GameState::PLAYING) timePlay += Time::fixedDeltaTime;
}

void GameController::CalcMaxDistance() {
  if (Car::INSTANCE) maxDistance = std::max(maxDistance, Car::INSTANCE->CarDistance());
}

void GameController::GamePause() {
  lastState = state;
  state = GameState::PAUSE;
  if (Car::INSTANCE) Car::INSTANCE->PauseCar();
  Time::timeScale = 0.0f;
}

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
  if (state != GameState::PAUSE) return;
  switch (action) {
    case IDialogGamePause::ACTION_RESUME:
      HideViewPaused();
      GameResume();
      break;
    case IDialogGamePause::ACTION_EXIT:
      HideViewPaused();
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

void GameController::GameOver(bool dead, bool outOfFuel, bool deadByExit, bool finishCup) {
  if (state == GameState::GAMEOVER) return;
  AppUtils::Log("GameOver");
  state = GameState::GAMEOVER;
  if (animator) animator->Play("GameOver");
  if (mapLoader)
    for (Car* car : mapLoader->listCar)
      if (car) car->ReleaseCarAxis();
  endReason = dead ? "BreakDown" : outOfFuel ? "OutOfFuel" : deadByExit ? "DeadByExit" : "FinishCup";
  AppUtils::Log("GameOver: " + endReason);
  if (Car* player = Car::INSTANCE)
    CSLogPlayEvent::SendEventDie(Common::currentLevel, player->carId, static_cast<int>(player->CarDistance()),
                                 static_cast<int64_t>(timePlay), endReason);
  if (Common::mode == GameMode::CUP) {
    if (finishCup) {
      CupController::MyPlayerFinishRound(RoundState::FINISH, timePlay);
      const int64_t bonus = GameConfig::CONFIG->GetMyCoinBonus(Common::currentLevel, CupController::GetMyRank());
      if (bonus > 0) CollectCoin(nullptr, bonus);
    } else {
      CupController::MyPlayerFinishRound(RoundState::DEAD, timePlay);
    }
  }
  CheckToShowDialogRevive(outOfFuel, deadByExit, finishCup);
}

void GameController::CheckToShowDialogRevive(bool outOfFuel, bool deadByExit, bool finishCup) {
  if (CheckReviveAble() && !deadByExit && !finishCup) {
    const bool freeRevive = FreeReviveUsed() < RemoteConfig::CONFIG->numReviveFree;
    Handle<GameController> self(this);
    IDialogRevive([self, outOfFuel, deadByExit, finishCup](int action) {
      if (!self) return;
      if (action == IDialogRevive::ACTION_REVIVE) {
        CupController::ResetLevel();
        self->HandlerRestartOrNextLevelDialogFinishRound(true, false, true);
      } else {
        self->StartRoutine(self->DelayToShowGameOver(outOfFuel, deadByExit, finishCup, 0.0f));
      }
    })
        .SetFreeRevive(freeRevive)
        .Show();
    return;
  }
  StartRoutine(DelayToShowGameOver(outOfFuel, deadByExit, finishCup, END_PAUSE_SECONDS));
}

Routine GameController::DelayToShowGameOver(bool outOfFuel, bool deadByExit, bool finishCup, float timeDelay) {
  if (timeDelay - 1.0f > 0.0f) co_await WaitForSeconds(timeDelay - 1.0f);
  SoundManager::DescreaseMusic();
  co_await WaitForSeconds(1.0f);
  BookRace(outOfFuel, deadByExit, finishCup);
  if (quitAfterGameOver) {
    // What was just booked, so that a scripted run's profile matches its line.
    const std::string line = RaceResult::From(*this).ToJsonLine();
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
    if (Engine* e = Engine::Instance()) e->Quit(0);
    co_return;
  }
  ShowDialogGameOver(outOfFuel, finishCup);
}

void GameController::BookRace(bool outOfFuel, bool deadByExit, bool finishCup) {
  if (raceBooked) return;
  raceBooked = true;
  const Car* car = Car::INSTANCE;
  const int numFlip = car ? car->numFlip : 0;
  const int numInAir = car ? car->numInAir : 0;
  const float totalTimeFly = car ? car->totalTimeFly : 0.0f;
  const int carId = car ? car->carId : (GameData::DATA ? GameData::DATA->carData.selectedCarId : 0);
  const int distance = static_cast<int>(maxDistance);
  const MapPath* map = mapLoader ? mapLoader->currentMapPath : nullptr;

  // A quit race is booked but not kept as a run to race against.
  PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
  if (RemoteConfig::CONFIG->enablePlayingData && !deadByExit && recorder) {
    const int endState = outOfFuel ? PlayingData::STATE_OUT_OF_FUEL
                         : finishCup ? PlayingData::STATE_FINISH
                                     : PlayingData::STATE_DEAD;
    if (recorder->Stop(endState) && recorder->playingData) recorder->playingData->Encode();
  }

  GameData* profile = GameData::DATA.get();
  switch (Common::mode) {
    case GameMode::CUP: {
      const int rank = CupController::GetMyRank();
      CupController::BookGameOver(map ? map->maxRankToUnlockNextLevel : 3);
      if (profile) profile->UpdateParamGameOverCup(collectedCoin, numFlip, totalTimeFly, rank);
      if (RemoteConfig::CONFIG->enableLogPlayingData) SendPlayingData();
      if (finishCup) {
        if (BoxData::DATA) BoxData::DATA->WinOneRace(collectedCoin, true);
        if (PiggyData::DATA) PiggyData::DATA->UpdateGem(GameConfig::CONFIG->piggyConfig.gemEachWinCup);
      }
      break;
    }
    case GameMode::DAILY_CUP:
      if (DailyCupData::DATA && Common::dailyCupInfo)
        DailyCupData::DATA->FinishDailyCup(Common::dailyCupInfo->id, Common::dailyCupInfo->type, finishCup, timePlay,
                                           distance, carId);
      if (profile) profile->UpdateParamGameOverDailyCup(collectedCoin, numFlip, totalTimeFly);
      if (finishCup && Common::dailyCupInfo && recorder && recorder->playingData) SendFinishDailyCup();
      break;
    case GameMode::ADVENTURE:
      if (LevelAdventureData::DATA)
        LevelAdventureData::DATA->UpdateMapDataGameOverCurrentMap(finishCup, distance, timePlay, listChestCollected);
      if (profile) profile->UpdateParamGameOverAdventure(collectedCoin, numFlip, totalTimeFly, distance, collectedStar);
      break;
  }

  if (MissionData* missions = MissionData::DATA.get()) {
    missions->UpdateMission(MissionType::RACE, distance, map ? static_cast<int>(map->mapId) : -1, carId);
    missions->UpdateMission(MissionType::COLLECT_COIN, collectedCoin, -1, -1);
    missions->UpdateMission(MissionType::FLIP, numFlip, -1, -1);
    missions->UpdateMission(MissionType::AIR_TIME, numInAir, -1, -1);
  }
}

bool GameController::LeaveInterstitialHolds(bool isPassLevel) {
  const int unlocked = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  return isPassLevel || unlocked >= RemoteConfig::CONFIG->minLevelToShowInterWhenDie;
}

bool GameController::CheatInterstitial() { return RemoteConfig::CONFIG->enableCheatInter; }

void GameController::ShowDialogGameOver(bool outOfFuel, bool finishCup) {
  Handle<GameController> self(this);
  switch (Common::mode) {
    case GameMode::ADVENTURE: {
      const int64_t coinBonus = std::min(collectedCoin, GameConfig::CONFIG->levelAdventureConfig.maxCoinBonus);
      const int type = outOfFuel   ? IDialogGameOver::TYPE_OUT_FUEL
                       : finishCup ? IDialogGameOver::TYPE_FINISH_CUP
                                   : IDialogGameOver::TYPE_DRIVER_DOWN;
      const int best = LevelAdventureData::DATA ? LevelAdventureData::DATA->CurrentMaxDistance() : 0;
      IDialogGameOver(type, collectedCoin, coinBonus, totalStar, static_cast<int>(maxDistance), best,
                      [self](int action) {
                        if (!self) return;
                        if (action == IDialogGameOver::ACTION_EXIT)
                          self->LeaveRace();
                        else if (action == IDialogGameOver::ACTION_RESTART)
                          self->HandlerRestartGameDialogGameOver(true, false);
                      })
          .IgnoreEffectClose()
          .Show();
      CheckShowAndCollectChestReward();
      return;
    }
    case GameMode::CUP: {
      const MapPath* map = mapLoader ? mapLoader->currentMapPath : nullptr;
      const int maxRank = map ? map->maxRankToUnlockNextLevel : 3;
      const bool isPassLevel = LevelData::DATA && LevelData::DATA->CheckPassLevel(Common::currentLevel,
                                                                                  CupController::GetMyRank(),
                                                                                  CupController::IsMyDead(), maxRank);
      if (!isPassLevel) {
        CheckShowDialogRateAndDialogFinishCup(false);
        return;
      }
      ShowDialogGameFinishReward([self] {
        if (self) self->CheckShowDialogRateAndDialogFinishCup(true);
      });
      return;
    }
    case GameMode::DAILY_CUP:
      ShowDialogFinishDailyCup(finishCup);
      return;
  }
}

void GameController::CheckShowAndCollectChestReward() {
  if (!listChestCollected.empty()) StartRoutine(HandlerCollectChest(0));
}

Routine GameController::HandlerCollectChest(int index) {
  co_await WaitForSeconds(CHEST_GAP_SECONDS);
  if (index < 0 || index >= static_cast<int>(listChestCollected.size())) co_return;
  const int selected = LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : 0;
  const auto* config = GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(selected);
  const std::string& chestId = listChestCollected[static_cast<size_t>(index)];
  const auto* chest = config ? config->GetChestReward(chestId) : nullptr;
  // Without its configuration the chain ends here; what was granted stays granted.
  if (!chest || chest->chestRewardConfig.listReward.empty()) {
    AppUtils::Log("HandlerCollectChest: no reward for chest " + chestId + " of map " + std::to_string(selected));
    co_return;
  }
  Handle<GameController> self(this);
  IDialogOpenBox box(chest->chestRewardConfig.type, [self, index](int /*action*/) {
    if (self) self->StartRoutine(self->HandlerCollectChest(index + 1));
  });
  GameData* profile = GameData::DATA.get();
  for (const auto& item : chest->chestRewardConfig.listReward) {
    const int count = static_cast<int>(item.value);
    switch (item.type) {
      case ChestRewardItemType::COIN:
        if (profile)
          profile->UpdateCoin(item.value, "CollectChest_AdventureMode", "Level_" + std::to_string(Common::currentLevel),
                              true, true, true);
        box.SetCoin(item.value);
        break;
      case ChestRewardItemType::BOOSTER_SPEED:
        if (profile) profile->itemData.UpdateBoosterSpeed(count, true);
        box.SetBoosterSpeed(count);
        break;
      case ChestRewardItemType::BOOSTER_JUMP:
        if (profile) profile->itemData.UpdateBoosterJump(count, true);
        box.SetBoosterJump(count);
        break;
      case ChestRewardItemType::BOOSTER_FUEL:
        if (profile) profile->itemData.UpdateBoosterFuel(count, true);
        box.SetBoosterFuel(count);
        break;
      case ChestRewardItemType::GEM:
        break;  // chests on the road pay no gems
    }
  }
  box.Show();
}

void GameController::ShowDialogGameFinishReward(std::function<void()> actionClose) {
  const MapPath* map = mapLoader ? mapLoader->currentMapPath : nullptr;
  std::optional<CarReward> reward;
  if (map && GameData::DATA) reward = GameData::DATA->carData.GetCarRewardAble(map->rewardCarId, map->rewardCarSkinId);
  if (!reward) {
    if (actionClose) actionClose();
    return;
  }
  // The reward car is shown alone: the race world goes out of sight meanwhile.
  Handle<GameObject> world(mapLoader->gameObject());
  world->SetActive(false);
  IDialogGameFinishReward(reward->carId, reward->skinId, map->isFreeCar,
                          [world, actionClose](int /*action*/) {
                            if (world) world->SetActive(true);
                            if (actionClose) actionClose();
                          })
      .Show();
}

void GameController::CheckShowDialogRateAndDialogFinishCup(bool isPassLevel) {
  if (!AppUtils::NeedShowRate()) {
    ShowDialogFinishCup(isPassLevel);
    return;
  }
  Handle<GameController> self(this);
  IDialogRate([self, isPassLevel](int /*action*/) {
    if (self) self->ShowDialogFinishCup(isPassLevel);
  }).Show();
}

void GameController::ShowDialogFinishCup(bool isPassLevel) {
  const bool cheat = CheatInterstitial();
  const bool leaveInter = LeaveInterstitialHolds(isPassLevel);
  if (cheat && leaveInter) AdsManager::ShowInterstitial("DialogFinishCup_Cheat");
  Handle<GameController> self(this);
  IDialogFinishRound(Common::currentLevel, CupController::currentRound, CupController::SortAndGetListRankRound(),
                     CupController::GetListRankLevel(), isPassLevel, CupController::IsMyDead(), collectedCoin,
                     [self, isPassLevel, cheat, leaveInter](int action) {
                       if (!self) return;
                       if (action == IDialogFinishRound::ACTION_RESTART) {
                         CupController::ResetLevel();
                         self->HandlerRestartOrNextLevelDialogFinishRound(true, isPassLevel, false);
                         return;
                       }
                       // The next level is picked from the home screen.
                       if (isPassLevel) CupController::NextLevel();
                       if (leaveInter && !cheat) AdsManager::ShowInterstitial("DialogFinishCup_btnExit");
                       self->LeaveRace();
                     })
      .IgnoreEffectClose()
      .Show();
  switch (CupController::GetMyRank()) {
    case 1: SoundManager::PlaySound(ESound::WIN_VICTORY); break;
    case 2: SoundManager::PlaySound(ESound::WIN_SECOND_PLACE); break;
    case 3: SoundManager::PlaySound(ESound::WIN_THIRD_PLACE); break;
    default: break;
  }
}

void GameController::ShowDialogFinishDailyCup(bool finishCup) {
  const bool cheat = CheatInterstitial();
  if (cheat) AdsManager::ShowInterstitial("DialogFinishDailyCup_Cheat");
  Handle<GameController> self(this);
  IDialogFinishDailyCup(collectedCoin, finishCup,
                        [self, finishCup, cheat](int action) {
                          if (!self) return;
                          if (action == IDialogFinishDailyCup::ACTION_RESTART) {
                            self->HandlerRestartDialogFinishDailyCup(true);
                            return;
                          }
                          if (finishCup && !cheat) AdsManager::ShowInterstitial("DialogFinishDailyCup_btnExit");
                          self->LeaveRace();
                        })
      .IgnoreEffectOpen()
      .IgnoreEffectClose()
      .Show();
}

void GameController::OfferDoubleCoin(IDialogDoubleCoin offer, bool interstitialOnSkip, std::function<void()> then) {
  Handle<GameController> self(this);
  offer.callbackAction = [self, interstitialOnSkip, then = std::move(then)](int action) {
    if (!self) return;
    if (action == IDialogDoubleCoin::ACTION_DOUBLE) {
      x2Coin = true;
    } else if ((action == IDialogDoubleCoin::ACTION_SKIP || action == IDialogDoubleCoin::ACTION_CANCEL) &&
               interstitialOnSkip) {
      AdsManager::ShowInterstitial("DialogDoubleCoin_btnSkip");
    }
    then();
  };
  offer.IgnoreEffectClose();
  offer.Show();
}

void GameController::HandlerRestartOrNextLevelDialogFinishRound(bool restart, bool isPassLevel, bool revive) {
  if (!revive) x2Coin = false;  // a revived race keeps its doubled coins
  const bool cheat = CheatInterstitial();
  const bool leaveInter = LeaveInterstitialHolds(isPassLevel);
  if (!revive && AdsManager::CheckCanShowVideoReward() &&
      Common::currentLevel >= GameConfig::CONFIG->levelToShowDialogDoubleCoin) {
    OfferDoubleCoin(IDialogDoubleCoin(Common::currentLevel).SetAlwayClose(), leaveInter && !cheat,
                    [this] { GameReady(false); });
    return;
  }
  if (!revive && leaveInter && !cheat)
    AdsManager::ShowInterstitial(restart ? "DialogFinishCup_btnRestart" : "DialogFinishCup_btnNextLevel");
  GameReady(revive);
}

void GameController::HandlerRestartGameDialogGameOver(bool showDoubleCoin, bool isRevive) {
  if (!isRevive) x2Coin = false;
  if (showDoubleCoin && AdsManager::CheckCanShowVideoReward() && !isRevive) {
    OfferDoubleCoin(IDialogDoubleCoin(AdventureMapIcon()), true, [this, isRevive] { GameReady(isRevive); });
    return;
  }
  AdsManager::ShowInterstitial("DialogGameOver_btnRestart");
  GameReady(isRevive);
}

void GameController::HandlerRestartDialogFinishDailyCup(bool finishLevel) {
  x2Coin = false;
  const bool cheat = CheatInterstitial();
  if (AdsManager::CheckCanShowVideoReward() &&
      Common::currentLevel >= GameConfig::CONFIG->levelToShowDialogDoubleCoin) {
    OfferDoubleCoin(IDialogDoubleCoin(Common::currentLevel).SetAlwayClose(), finishLevel && !cheat,
                    [this] { GameReady(false); });
    return;
  }
  if (finishLevel && !cheat) AdsManager::ShowInterstitial("DialogFinishDailyCup_btnRestart");
  GameReady(false);
}

void GameController::LeaveRace() {
  // The race world goes first, in this frame: what its objects destroy on their way out (the
  // cars' name tags, the loader's background) is then gone before the scene change frees the rest.
  if (mapLoader) GameObject::Destroy(mapLoader->gameObject());
  mapLoader = nullptr;
  if (MySceneManager* scenes = MySceneManager::Instance())
    scenes->ChangeScene(EScene::HOME);
  else
    SceneManager::LoadScene(MySceneManager::SceneName(EScene::HOME));
}

void GameController::CarDead(bool /*deadByExit*/) {
  if (state == GameState::GAMEOVER) return;
  if (Car::INSTANCE) Car::INSTANCE->Dead(false);
  GameOver(true, false, false, false);
}

void GameController::CarDeadByExit() {
  if (state == GameState::GAMEOVER) return;
  if (Car::INSTANCE) Car::INSTANCE->Dead(false);
  GameOver(false, false, true, false);
}

void GameController::CarDeadByOutOfFuel() {
  if (state == GameState::GAMEOVER) return;
  if (Car::INSTANCE) Car::INSTANCE->Dead(true);
  GameOver(false, true, false, false);
}

void GameController::CarInGate(Car* car) {
  if (car) car->CarFinish();
  GameOver(false, false, false, true);
}

void GameController::SendPlayingData() {
  const PlayingDataManager* recorder = PlayingDataManager::INSTANCE;
  if (!IsCupMode(Common::mode) || !recorder || !recorder->playingData) return;
  ConnectionManager::SendMessage(CSLogPlayingData(*recorder->playingData));
}

void GameController::SendFinishDailyCup() {
  // Kept in the outbox under its run id until the server has booked it.
  CSFinishDailyCup finish;
  finish.playerId = GameData::DATA ? GameData::DATA->playerId : std::string();
  finish.cupId = Common::dailyCupInfo->id;
  finish.mapVersion = Common::dailyCupInfo->mapVersion;
  finish.playingData = *PlayingDataManager::INSTANCE->playingData;
  finish.runId = ServerOutbox::NewId();
  ConnectionManager::SendMessage(finish);
}

void GameController::CollectCoin(Car* /*car*/, int64_t value) {
  currentCoin += value;
  collectedCoin += value;
  SetText(textCoin, AppUtils::FormatNumber(currentCoin));
}

void GameController::CollectFuel(Car* /*car*/, Fuel* /*fuel*/) {
  if (Car::INSTANCE) Car::INSTANCE->CollectFuel();
  if (progressFuel) progressFuel->fillAmount = 1.0f;
  SetActive(warningLowFuel, false);
}

void GameController::CollectStar(Car* car, Star* /*star*/) {
  if (car && car->isBot) return;
  collectedStar += 1;
}

void GameController::CollectChest(const std::string& chestId) { listChestCollected.push_back(chestId); }

bool GameController::IsCollectedChest(const std::string& chestId) const {
  return std::find(listChestCollected.begin(), listChestCollected.end(), chestId) != listChestCollected.end();
}

Routine GameController::ShowNotice(Text* text, bool* showing) {
  Transform* t = text->transform();
  t->localScale = {0, 0, 1};
  text->gameObject()->SetActive(true);
  Tweens::Scale(t, {1, 1, 1}, 0.05f)->SetLink(text->gameObject());
  co_await WaitForSeconds(1.0f);
  text->gameObject()->SetActive(false);
  *showing = false;
}

void GameController::CarFlip() {
  const int64_t bonus = GameConfig::CONFIG->coinBonusFlip;
  CollectCoin(nullptr, bonus);
  SetText(textCarFlip, "FLIP\n+" + AppUtils::FormatNumber(bonus));
  if (!isShowFlip && textCarFlip) {
    isShowFlip = true;
    StartRoutine(ShowNotice(textCarFlip, &isShowFlip));
  }
}

void GameController::CarInAir(int indexCarInAir) {
  const auto& bonuses = GameConfig::CONFIG->coinBonusInAirs;
  const int64_t bonus = indexCarInAir >= 0 && indexCarInAir < static_cast<int>(bonuses.size())
                            ? bonuses[static_cast<size_t>(indexCarInAir)]
                            : 0;
  const char* label = indexCarInAir == 1 ? "BIG AIR TIME" : indexCarInAir == 2 ? "CRAZY AIR TIME" : "AIR TIME";
  SetText(textCarInAir, std::string(label) + "\n+" + AppUtils::FormatNumber(bonus));
  CollectCoin(nullptr, bonus);
  if (!isShowInAir && textCarInAir) {
    isShowInAir = true;
    StartRoutine(ShowNotice(textCarInAir, &isShowInAir));
  }
}

void GameController::OnClickBoosterSpeed() {
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GANME_BOOSTER_SPEED);
  Car* car = Car::INSTANCE;
  if (!car || !GameData::DATA || !GameData::DATA->itemData.UpdateBoosterSpeed(-1, true)) return;
  car->UseBoosterSpeed(30.0f, 2.0f);
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->AddPlayingDataAction(0, 2.0f);
  SetText(textBoosterSpeed, std::to_string(GameData::DATA->itemData.boosterSpeed));
  timeLoadingBoosterSpeed = totalLoadingBoosterSpeed = 2.0f;
  if (imgLoadingBoosterSpeed) {
    imgLoadingBoosterSpeed->fillAmount = 1.0f;
    SetActive(imgLoadingBoosterSpeed, true);
  }
}

void GameController::OnClickBoosterJump() {
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GANME_BOOSTER_JUMP);
  Car* car = Car::INSTANCE;
  if (!car || !GameData::DATA || !GameData::DATA->itemData.UpdateBoosterJump(-1, true)) return;
  car->UseBoosterJump({20.0f, 150.0f, 0.0f}, 0.3f);
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->AddPlayingDataAction(1, 0.3f);
  const int stock = GameData::DATA->itemData.boosterJump;
  SetText(textBoosterJump, std::to_string(stock));
  SetActive(btnBoosterJump, stock > 0);
}

void GameController::OnClickBoosterFuel() {
  CSLogUIEvent::Send(EViewId::GAME, EUIId::GANME_BOOSTER_FUEL);
  Car* car = Car::INSTANCE;
  if (!car || !GameData::DATA || !GameData::DATA->itemData.UpdateBoosterFuel(-1, true)) return;
  car->UseBoosterFuel();
  const int stock = GameData::DATA->itemData.boosterFuel;
  SetText(textBoosterFuel, std::to_string(stock));
  SetActive(btnBoosterFuel, stock > 0);
}

void GameController::CarInRevive(int id) {
  if (id == reviveId) return;
  reviveAble = true;
  reviveId = id;
  reviveTimePlay = timePlay;
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->SaveRevive();
  Car* car = Car::INSTANCE;
  if (!car || !car->carRigidBody) return;
  Rigidbody2D* body = car->carRigidBody;
  reviveCarPos = body->transform()->GetPosition();
  reviveCarAngle = body->transform()->GetRotation();
  const Vector2 v = body->velocity();
  reviveCarVelocity = {v.x, v.y, 0.0f};
  reviveCarAngularVelocity = body->angularVelocity();
}

bool GameController::CheckReviveAble() const {
  const GameConfig& config = *GameConfig::CONFIG;
  return config.enableRevive && reviveAble && AdsManager::CheckCanShowVideoReward() && Common::mode == GameMode::CUP &&
         Common::currentLevel >= config.levelToShowDialogRevive;
}

namespace {
// Moves the whole car (body and wheels, which are separate bodies) rigidly so that its body
// sits at pos with rotation angle.
void PlaceCar(Car* car, Vector3 pos, float angle) {
  Transform* body = car->carRigidBody->transform();
  const Vector3 from = body->GetPosition();
  const float turn = angle - body->GetRotation();
  std::vector<Rigidbody2D*> parts;
  car->gameObject()->GetComponentsInChildren(parts, true);
  for (Rigidbody2D* part : parts) {
    Transform* t = part->transform();
    const Vector3 p = t->GetPosition();
    const Vector2 offset = AppUtils::Rotate(Vector2{p.x - from.x, p.y - from.y}, turn);
    t->SetPosition({pos.x + offset.x, pos.y + offset.y, p.z});
    t->SetRotation(t->GetRotation() + turn);
  }
}

std::vector<Rigidbody2D*> CarParts(Car* car) {
  std::vector<Rigidbody2D*> parts;
  car->gameObject()->GetComponentsInChildren(parts, true);
  return parts;
}
}  // namespace

void GameController::BegineRevive() {
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->BegineRevive();
  Car* car = Car::INSTANCE;
  if (car && car->carRigidBody) {
    PlaceCar(car, reviveCarPos, reviveCarAngle);
    for (Rigidbody2D* part : CarParts(car)) {
      part->SetVelocity({0, 0});
      part->SetAngularVelocity(0.0f);
    }
    car->carRigidBody->SetConstraints(RigidbodyConstraints2D::FREEZE_POSITION | RigidbodyConstraints2D::FREEZE_ROTATION);
  }
  if (Common::mode == GameMode::ADVENTURE && mapLoader) mapLoader->HandlerChangeMapPath();
}

void GameController::StartRevive() {
  if (PlayingDataManager* recorder = PlayingDataManager::INSTANCE) recorder->StartRevive();
  Car* car = Car::INSTANCE;
  if (!car || !car->carRigidBody) return;
  PlaceCar(car, reviveCarPos, reviveCarAngle);
  car->carRigidBody->SetConstraints(RigidbodyConstraints2D::NONE);
  // The freeze is lifted now, not at the next step, so that the body takes the velocity.
  Physics2D::SyncTransforms();
  const Vector2 v{reviveCarVelocity.x, reviveCarVelocity.y};
  // The wheels roll on at the body's speed; the body also gets back its spin.
  for (Rigidbody2D* part : CarParts(car)) part->SetVelocity(v);
  car->carRigidBody->SetAngularVelocity(reviveCarAngularVelocity);
}

void GameController::ResetRevive() {
  reviveAble = false;
  reviveId = 0;
  reviveTimePlay = 0.0f;
}

void GameController::CarNearByFuel(int fuelId, float distance) {
  if (distance < 0.0f) {
    RemoveCarNearByFuel(fuelId);
    return;
  }
  if (distanceCarToFuel == 0.0f || distance < distanceCarToFuel) {
    distanceCarToFuel = distance;
    nearByFuelId = fuelId;
  } else if (fuelId == nearByFuelId) {
    distanceCarToFuel = distance;
  }
  if (textDistanceCarToFuel) {
    SetActive(textDistanceCarToFuel, distanceCarToFuel > 0.0f);
    textDistanceCarToFuel->text = Metres(distanceCarToFuel);
  }
  if (viewDistanceBar) viewDistanceBar->DisplayFuelNearBy(distanceCarToFuel);
}

void GameController::RemoveCarNearByFuel(int fuelId) {
  if (fuelId != nearByFuelId) return;
  distanceCarToFuel = 0.0f;
  if (textDistanceCarToFuel) {
    textDistanceCarToFuel->text.clear();
    SetActive(textDistanceCarToFuel, false);
  }
  if (viewDistanceBar) viewDistanceBar->HideFuelNearBy();
}

void GameController::CarNearByStar(int starId, float distance) {
  if (distance < 0.0f) {
    RemoveCarNearByStar(starId);
    return;
  }
  if (distanceCarToStar == 0.0f || distance < distanceCarToStar) {
    distanceCarToStar = distance;
    nearByStarId = starId;
  } else if (starId == nearByStarId) {
    distanceCarToStar = distance;
  }
  const bool adventure = Common::mode == GameMode::ADVENTURE;
  SetActive(viewNearByStar, distanceCarToStar > 0.0f && adventure);
  SetText(textDistanceCarToStar, Metres(distanceCarToStar));
  if (adventure && viewDistanceBar) viewDistanceBar->DisplayStarNearBy(distanceCarToStar);
}

void GameController::RemoveCarNearByStar(int starId) {
  if (starId != nearByStarId) return;
  distanceCarToStar = 0.0f;
  SetText(textDistanceCarToStar, "");
  if (viewDistanceBar) viewDistanceBar->HideStarNearBy();
  SetActive(viewNearByStar, false);
}

void GameController::CarNearByChest(const std::string& chestId, int type, float distance) {
  if (distance < 0.0f) {
    RemoveCarNearByChest(chestId);
    return;
  }
  if (distanceCarToChest == 0.0f || distance < distanceCarToChest) {
    distanceCarToChest = distance;
    nearByChestId = chestId;
  } else if (chestId == nearByChestId) {
    distanceCarToChest = distance;
  }
  if (viewDistanceBar) viewDistanceBar->DisplayChestNearBy(type, distanceCarToChest);
}

void GameController::RemoveCarNearByChest(const std::string& chestId) {
  if (chestId != nearByChestId) return;
  distanceCarToChest = 0.0f;
  if (viewDistanceBar) viewDistanceBar->HideChestNearBy();
}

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
