// Preparing a race: the map and its cars, the HUD reset, the waiting players, the countdown.
#include "race/GameController.h"

#include <cctype>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/Clock.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "maps/MapLoader.h"
#include "maps/MapPath.h"
#include "modes/CupController.h"
#include "modes/DailyCupInfo.h"
#include "online/CSLogPlayEvent.h"
#include "online/PlayingDataManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GameControllerKit.h"
#include "race/ViewDistanceBar.h"
#include "screens/dialogs/IDialogWaitingPlayer.h"
#include "sound/SoundManager.h"
#include "vehicle/Car.h"

using namespace GameControllerKit;

namespace {
// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold. It works on single bytes, on a copy of the caller's string.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// Without a profile the stocks count as zero. A booster with a stock of zero loses its button,
// while its text is still set to "0".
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

// Enters READY, from which the countdown leads to GamePlay. A second call while READY returns at
// once, so two countdowns never run side by side. With revive the clock goes back to the
// checkpoint, and the coins and stars of the run are kept.
void GameController::GameReady(bool revive) {
  AppUtils::Log("GameReady");
  if (state == GameState::READY) return;
  state = GameState::READY;
  endReason.clear();
  raceBooked = false;
  Time::timeScale = 1.0f;
  // This has to come before the routines started below, or it would stop the new countdown too.
  // Left running, an old countdown or rank routine would go on into the new race.
  StopAllRoutines();
  if (animator) animator->Play("GameReady");

  distanceCarToFuel = 0.0f;
  // The revived clock continues from the time CarInRevive saved at the checkpoint, not from the
  // moment the car died.
  timePlay = revive ? reviveTimePlay : 0.0f;
  SetText(textDistance, "0m");
  // The live rank shows once there is one (the update routine brings it back).
  SetActive(viewRank, false);
  maxDistance = 0.0f;

  // With 500 coins in the profile and 30 collected in the run, a revive shows 530 and a fresh
  // start shows 500.
  if (!revive) {
    collectedCoin = 0;
    collectedStar = 0;
  }
  // A revived race is not booked yet: its coins so far still count on the HUD.
  currentCoin = (GameData::DATA ? GameData::DATA->coin : 0) + collectedCoin;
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

  // The steps below read the loaded path and car list and use mapLoader without a null check, so a
  // failure has to return here, before a countdown or rank routine starts.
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

  // The target distance comes from a different place in each mode. A missing adventure config or a
  // missing daily cup path gives 0, which shows as "0m".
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
    // The recorder gets the car list in every mode, but a new recording is set up only in the cup
    // modes, with the remote switch on and a player's car present.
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

  // BegineRevive puts the car back at the checkpoint and freezes it for the countdown;
  // StartRevive, called from GamePlay, lets it go. A fresh race forgets the old checkpoint
  // instead.
  if (revive)
    BegineRevive();
  else
    ResetRevive();

  // In a daily cup the dialog's callback starts the countdown. It can pass false for revive
  // because CheckReviveAble allows a revive only in CUP mode.
  if (Common::mode == GameMode::DAILY_CUP)
    ShowWaitingPlayer();
  else
    StartRoutine(DelayToPlay(revive));
  if (IsCupMode(Common::mode)) StartRoutine(UpdateCupRank());
  CSLogPlayEvent::SendEventStartGame(Common::currentLevel, Car::INSTANCE ? Car::INSTANCE->carId : 0);

  const int music = mapLoader->currentMapPath ? mapLoader->currentMapPath->sound : 0;
  if (mapLoader->currentMapPath) SoundManager::SetRaceMusicStyle(static_cast<int>(mapLoader->currentMapPath->mapId));
  // The path's sound number is used directly as an ESound; NON selects MUSIC_GAME_1.
  SoundManager::PlayMusic(music == static_cast<int>(ESound::NON) ? ESound::MUSIC_GAME_1 : static_cast<ESound>(music));
}

// The callback may run long after this method returns, so it holds a handle to the controller and
// tests it before use.
void GameController::ShowWaitingPlayer() {
  // The waiting dialog fetches the other players' runs; whatever it brings, race what is held.
  Handle<GameController> self(this);
  IDialogWaitingPlayer([self](int /*action*/) {
    // Paused meanwhile, the countdown starts and holds until the race resumes.
    const bool waiting = self && (self->state == GameState::READY ||
                                  (self->state == GameState::PAUSE && self->lastState == GameState::READY));
    // An answer that comes once the race has moved on is dropped; it would otherwise start a
    // countdown in the middle of a race or behind its result.
    if (!waiting) return;
    if (Common::dailyCupInfo && self->mapLoader) {
      auto it = Common::dicListPlayingData.find(Common::dailyCupInfo->id);
      if (it != Common::dicListPlayingData.end()) {
        // Loading the bots comes after GameReady gave the recorder its car list, so the recorder
        // is given the list again.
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

// Swells the number to 1.1 in 0.2 s and brings it back in 0.5 s. These 0.7 s fit into the second
// between two numbers. The sound plays even when there is no text.
void GameController::PulseCountDown(const char* value, ESound sound) {
  SoundManager::PlaySound(sound);
  if (!textCountDown) return;
  Transform* t = textCountDown->transform();
  t->localScale = {1, 1, 1};
  // A tween left from the previous number would go on changing the scale against the new one.
  Tweens::Kill(t->gameObject());
  Handle<GameObject> text(t->gameObject());
  Tweens::Scale(t, {1.1f, 1.1f, 1.0f}, 0.2f)->SetLink(t->gameObject()).OnComplete([text] {
    if (text) Tweens::Scale(&text->transform(), {1, 1, 1}, 0.5f)->SetLink(text.Get());
  });
  textCountDown->text = value;
}

// The level name stands for 2 s, then "3", "2" and "1" follow at 2, 3 and 4 s. The go sound comes
// at 5 s and GamePlay at 6 s, so the cars are released one second after the sound.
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
  // The state can change while the routine is suspended, so the check is repeated after every
  // wait, before the next sound or text.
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

// GAMEOVER is final here, and a call while PLAYING does nothing, so the cars are released once per
// start. On a revive, StartRevive comes after the release: it places the player's car again, lifts
// its freeze and gives back its velocity.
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
