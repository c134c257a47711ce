// The end of a race: the revive offer, the end pause, the mode's result dialogs and what
// follows them (restart, next level, home).
#include "race/GameController.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/CarReward.h"
#include "data/ChestRewardItemType.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/RemoteConfig.h"
#include "maps/MapLoader.h"
#include "maps/MapPath.h"
#include "modes/CupController.h"
#include "modes/LevelAdventureData.h"
#include "modes/LevelData.h"
#include "modes/RatePrompt.h"
#include "online/CSLogPlayEvent.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/Button.h"
#include "race/GameControllerKit.h"
#include "race/RaceResult.h"
#include "screens/MySceneManager.h"
#include "screens/dialogs/IDialogDoubleCoin.h"
#include "screens/dialogs/IDialogFinishDailyCup.h"
#include "screens/dialogs/IDialogFinishRound.h"
#include "screens/dialogs/IDialogGameFinishReward.h"
#include "screens/dialogs/IDialogGameOver.h"
#include "screens/dialogs/IDialogOpenBox.h"
#include "screens/dialogs/IDialogRate.h"
#include "screens/dialogs/IDialogRevive.h"
#include "services/AdsManager.h"
#include "sound/SoundManager.h"
#include "vehicle/Car.h"

using namespace GameControllerKit;

namespace {
// A player with nothing stored yet counts as having used none.
int FreeReviveUsed() { return SecurePrefs::GetInt(GameController::PREF_FREE_REVIVE_USE, 0); }
}  // namespace

// Ends the live race: it fixes the state, lets go of the cars, logs the reason and enters the cup
// round's outcome. Nothing goes into the profile's race records here; that waits until the revive
// question is settled, in DelayToShowGameOver.
void GameController::GameOver(bool dead, bool outOfFuel, bool deadByExit, bool finishCup) {
  // The first cause wins. A car that breaks down and then runs dry ends the race once, with the
  // first reason.
  if (state == GameState::GAMEOVER) return;
  AppUtils::Log("GameOver");
  state = GameState::GAMEOVER;
  if (animator) animator->Play("GameOver");
  if (mapLoader)
    for (Car* car : mapLoader->listCar)
      if (car) car->ReleaseCarAxis();
  // The first true flag in this order names the reason, so dead together with outOfFuel gives
  // "BreakDown". With no flag set it reads "FinishCup", so callers must set the one that applies.
  endReason = dead ? "BreakDown" : outOfFuel ? "OutOfFuel" : deadByExit ? "DeadByExit" : "FinishCup";
  AppUtils::Log("GameOver: " + endReason);
  if (Car* player = Car::INSTANCE)
    CSLogPlayEvent::SendEventDie(Common::currentLevel, player->carId, static_cast<int>(player->CarDistance()),
                                 static_cast<int64_t>(timePlay), endReason);
  if (Common::mode == GameMode::CUP) {
    if (finishCup) {
      // The finish and its time are entered before GetMyRank is asked for the bonus below, so the
      // rank is taken with this run already handed in.
      CupController::MyPlayerFinishRound(RoundState::FINISH, timePlay);
      const int64_t bonus = GameConfig::CONFIG->GetMyCoinBonus(Common::currentLevel, CupController::GetMyRank());
      // The bonus was not picked up by a car, hence the null.
      if (bonus > 0) CollectCoin(nullptr, bonus);
    } else {
      CupController::MyPlayerFinishRound(RoundState::DEAD, timePlay);
    }
  }
  CheckToShowDialogRevive(outOfFuel, deadByExit, finishCup);
}

// While the offer is open the race is not yet booked. Accepting goes back to racing without
// booking; declining goes on to the end pause and the booking. A quit or finished race is not
// offered a revive.
void GameController::CheckToShowDialogRevive(bool outOfFuel, bool deadByExit, bool finishCup) {
  if (CheckReviveAble() && !deadByExit && !finishCup) {
    // With an allowance of 2, the revives made at counts 0 and 1 are free and the one at 2 is not.
    const bool freeRevive = FreeReviveUsed() < RemoteConfig::CONFIG->numReviveFree;
    Handle<GameController> self(this);
    IDialogRevive([self, outOfFuel, deadByExit, finishCup](int action) {
      if (!self) return;
      if (action == IDialogRevive::ACTION_REVIVE) {
        CupController::ResetLevel();
        // With revive set, this handler skips the double-coin offer and the interstitial, keeps
        // x2Coin and goes straight to GameReady(true).
        self->HandlerRestartOrNextLevelDialogFinishRound(true, false, true);
      } else {
        // The player has already spent time on the dialog, so the long pause is left out; the
        // routine's own last second remains.
        self->StartRoutine(self->DelayToShowGameOver(outOfFuel, deadByExit, finishCup, 0.0f));
      }
    })
        .SetFreeRevive(freeRevive)
        .Show();
    return;
  }
  StartRoutine(DelayToShowGameOver(outOfFuel, deadByExit, finishCup, END_PAUSE_SECONDS));
}

// Waits timeDelay in total but at least one second, with the music lowered for the last one. A
// delay of 3 waits 2 s, lowers the music and waits 1 s more; a delay of 0 goes straight to that
// last second.
Routine GameController::DelayToShowGameOver(bool outOfFuel, bool deadByExit, bool finishCup, float timeDelay) {
  if (timeDelay - 1.0f > 0.0f) co_await WaitForSeconds(timeDelay - 1.0f);
  SoundManager::DescreaseMusic();
  co_await WaitForSeconds(1.0f);
  // Booking comes before the dialogs because they read the level and adventure records it updates.
  BookRace(outOfFuel, deadByExit, finishCup);
  if (quitAfterGameOver) {
    // What was just booked, so that a scripted run's profile matches its line.
    const std::string line = RaceResult::From(*this).ToJsonLine();
    std::fprintf(stdout, "%s\n", line.c_str());
    // Output to a pipe or file is buffered, so the line is pushed out before the process is told
    // to end.
    std::fflush(stdout);
    if (Engine* e = Engine::Instance()) e->Quit(0);
    co_return;
  }
  ShowDialogGameOver(outOfFuel, finishCup);
}

// Without level data the player counts as being on level 1. With a threshold of 5 and level 3
// unlocked, a failed race gives false and a passed one true.
bool GameController::LeaveInterstitialHolds(bool isPassLevel) {
  const int unlocked = LevelData::DATA ? LevelData::DATA->lastLevelUnlock : 1;
  return isPassLevel || unlocked >= RemoteConfig::CONFIG->minLevelToShowInterWhenDie;
}

bool GameController::CheatInterstitial() { return RemoteConfig::CONFIG->enableCheatInter; }

// Adventure shows its dialog and starts the chest boxes. A passed ladder level goes through the
// reward car, the rating prompt and the finish dialog, each opened from the close of the one
// before; a failed one skips the reward car. The daily cup has a single dialog.
void GameController::ShowDialogGameOver(bool outOfFuel, bool finishCup) {
  Handle<GameController> self(this);
  switch (Common::mode) {
    case GameMode::ADVENTURE: {
      // The bonus matches the coins collected up to the configured cap: with a cap of 500, 300
      // coins give 300 and 800 give 500.
      const int64_t coinBonus = std::min(collectedCoin, GameConfig::CONFIG->levelAdventureConfig.maxCoinBonus);
      const int type = outOfFuel   ? IDialogGameOver::TYPE_OUT_FUEL
                       : finishCup ? IDialogGameOver::TYPE_FINISH_CUP
                                   : IDialogGameOver::TYPE_DRIVER_DOWN;
      // Read after BookRace has handed this race's distance to the same data, so it is not
      // necessarily the best from before the race.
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
      // The chest boxes do not wait for the result dialog to be answered.
      CheckShowAndCollectChestReward();
      return;
    }
    case GameMode::CUP: {
      const MapPath* map = mapLoader ? mapLoader->currentMapPath : nullptr;
      // Same fallback as in BookRace.
      const int maxRank = map ? map->maxRankToUnlockNextLevel : 3;
      // Without level data no race counts as passed.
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

// Handles one chest per run and starts itself again with the next index when the box closes. With
// two chests, indexes 0 and 1 open boxes and 2 ends the chain. The range check follows the wait,
// since the list may have been cleared in the meantime.
Routine GameController::HandlerCollectChest(int index) {
  co_await WaitForSeconds(CHEST_GAP_SECONDS);
  if (index < 0 || index >= static_cast<int>(listChestCollected.size())) co_return;
  const int selected = LevelAdventureData::DATA ? LevelAdventureData::DATA->selectedLevel : 0;
  const auto* config = GameConfig::CONFIG->levelAdventureConfig.GetLevelAdventureConfig(selected);
  // This refers into the list itself, so it is taken after the wait and must not be held across
  // another one.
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
  // The rewards are credited while the box is being filled, before it is shown. The box only
  // displays them, so what the player does with it cannot change what was granted.
  GameData* profile = GameData::DATA.get();
  for (const auto& item : chest->chestRewardConfig.listReward) {
    // Boosters are counted in whole pieces; coins below use the value as configured.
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

// Calls actionClose in either case, at once when there is no car to give and otherwise when the
// dialog closes. The result chain therefore goes on as long as an action was passed.
void GameController::ShowDialogGameFinishReward(std::function<void()> actionClose) {
  const MapPath* map = mapLoader ? mapLoader->currentMapPath : nullptr;
  std::optional<CarReward> reward;
  if (map && GameData::DATA) reward = GameData::DATA->carData.GetCarRewardAble(map->rewardCarId, map->rewardCarSkinId);
  // Past this point a reward exists, which means that map and therefore mapLoader are set; the
  // lines below use both unchecked.
  if (!reward) {
    if (actionClose) actionClose();
    return;
  }
  // The reward car is shown alone: the race world goes out of sight meanwhile.
  Handle<GameObject> world(mapLoader->gameObject());
  world->SetActive(false);
  IDialogGameFinishReward(reward->carId, reward->skinId, map->isFreeCar,
                          [world, actionClose](int /*action*/) {
                            // The race comes back into view before the next step, so that the
                            // dialog that follows opens over it.
                            if (world) world->SetActive(true);
                            if (actionClose) actionClose();
                          })
      .Show();
}

// The rating prompt only delays the finish dialog: its answer is ignored and both paths end in
// ShowDialogFinishCup.
void GameController::CheckShowDialogRateAndDialogFinishCup(bool isPassLevel) {
  if (!RatePrompt::NeedShow()) {
    ShowDialogFinishCup(isPassLevel);
    return;
  }
  Handle<GameController> self(this);
  IDialogRate([self, isPassLevel](int /*action*/) {
    if (self) self->ShowDialogFinishCup(isPassLevel);
  }).Show();
}

void GameController::ShowDialogFinishCup(bool isPassLevel) {
  // Both flags are read once and kept for the exit click. The interstitial is thus requested
  // either on opening or on exit, not twice, and NextLevel moving the ladder on cannot alter the
  // decision.
  const bool cheat = CheatInterstitial();
  const bool leaveInter = LeaveInterstitialHolds(isPassLevel);
  if (cheat && leaveInter) AdsManager::ShowInterstitial("DialogFinishCup_Cheat");
  Handle<GameController> self(this);
  IDialogFinishRound(Common::currentLevel, CupController::currentRound, CupController::SortAndGetListRankRound(),
                     CupController::GetListRankLevel(), isPassLevel, CupController::IsMyDead(), collectedCoin,
                     [self, isPassLevel, cheat, leaveInter](int action) {
                       if (!self) return;
                       if (action == IDialogFinishRound::ACTION_RESTART) {
                         // The old standings are cleared before the handler starts the level
                         // again.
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
  // The first three ranks have a sound of their own; others pass in silence.
  switch (CupController::GetMyRank()) {
    case 1: SoundManager::PlaySound(ESound::WIN_VICTORY); break;
    case 2: SoundManager::PlaySound(ESound::WIN_SECOND_PLACE); break;
    case 3: SoundManager::PlaySound(ESound::WIN_THIRD_PLACE); break;
    default: break;
  }
}

// With the early interstitial switched on, it is requested here whether or not the cup was
// finished. Otherwise leaving asks for one only after a finished cup.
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

// Callers clear x2Coin beforehand, so an answer other than doubling leaves the coins single.
void GameController::OfferDoubleCoin(IDialogDoubleCoin offer, bool interstitialOnSkip, std::function<void()> then) {
  Handle<GameController> self(this);
  offer.callbackAction = [self, interstitialOnSkip, then = std::move(then)](int action) {
    // This check also covers then(): callers capture plain this in it, which is only valid while
    // the controller exists.
    if (!self) return;
    if (action == IDialogDoubleCoin::ACTION_DOUBLE) {
      x2Coin = true;
    } else if ((action == IDialogDoubleCoin::ACTION_SKIP || action == IDialogDoubleCoin::ACTION_CANCEL) &&
               interstitialOnSkip) {
      AdsManager::ShowInterstitial("DialogDoubleCoin_btnSkip");
    }
    // Runs last because it starts the next race, and x2Coin has to be settled by then.
    then();
  };
  offer.IgnoreEffectClose();
  offer.Show();
}

// A fresh race either gets the double-coin offer, when a video is ready and the level is high
// enough, or goes on directly with an interstitial if one is due. The restart flag only selects
// the name the interstitial is requested under.
void GameController::HandlerRestartOrNextLevelDialogFinishRound(bool restart, bool isPassLevel, bool revive) {
  if (!revive) x2Coin = false;  // a revived race keeps its doubled coins
  const bool cheat = CheatInterstitial();
  const bool leaveInter = LeaveInterstitialHolds(isPassLevel);
  if (!revive && AdsManager::CheckCanShowVideoReward() &&
      Common::currentLevel >= GameConfig::CONFIG->levelToShowDialogDoubleCoin) {
    // The interstitial is handed to the offer, which shows it only if the player skips or cancels.
    // Returning here keeps the direct path below from requesting another.
    OfferDoubleCoin(IDialogDoubleCoin(Common::currentLevel).SetAlwayClose(), leaveInter && !cheat,
                    [this] { GameReady(false); });
    return;
  }
  if (!revive && leaveInter && !cheat)
    AdsManager::ShowInterstitial(restart ? "DialogFinishCup_btnRestart" : "DialogFinishCup_btnNextLevel");
  GameReady(revive);
}

// Adventure's restart has no level threshold for the offer and does not consult CheatInterstitial,
// since its result dialog requests no interstitial on opening.
void GameController::HandlerRestartGameDialogGameOver(bool showDoubleCoin, bool isRevive) {
  if (!isRevive) x2Coin = false;
  if (showDoubleCoin && AdsManager::CheckCanShowVideoReward() && !isRevive) {
    OfferDoubleCoin(IDialogDoubleCoin(AdventureMapIcon()), true, [this, isRevive] { GameReady(isRevive); });
    return;
  }
  AdsManager::ShowInterstitial("DialogGameOver_btnRestart");
  GameReady(isRevive);
}

// Uses the same two conditions for the offer as the ladder's restart, a ready video and a high
// enough level. Without the offer the race restarts directly.
void GameController::HandlerRestartDialogFinishDailyCup(bool finishLevel) {
  x2Coin = false;
  const bool cheat = CheatInterstitial();
  if (AdsManager::CheckCanShowVideoReward() &&
      Common::currentLevel >= GameConfig::CONFIG->levelToShowDialogDoubleCoin) {
    OfferDoubleCoin(IDialogDoubleCoin(Common::currentLevel).SetAlwayClose(), finishLevel && !cheat,
                    [this] { GameReady(false); });
    return;
  }
  // When the early interstitial is switched on, the result dialog has already requested it, so
  // none is asked for here.
  if (finishLevel && !cheat) AdsManager::ShowInterstitial("DialogFinishDailyCup_btnRestart");
  GameReady(false);
}

void GameController::LeaveRace() {
  // The race world goes first, in this frame: what its objects destroy on their way out (the
  // cars' name tags, the loader's background) is then gone before the scene change frees the rest.
  if (mapLoader) GameObject::Destroy(mapLoader->gameObject());
  // The loader goes with its object, so the pointer is dropped; the null checks elsewhere then
  // skip it until the scene is gone.
  mapLoader = nullptr;
  // Without a scene manager the home scene is loaded directly by its name, so leaving works either
  // way.
  if (MySceneManager* scenes = MySceneManager::Instance())
    scenes->ChangeScene(EScene::HOME);
  else
    SceneManager::LoadScene(MySceneManager::SceneName(EScene::HOME));
}
