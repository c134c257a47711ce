#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/RaceReports.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "screens/BaseScene.h"
#include "screens/dialogs/IDialogDoubleCoin.h"
#include "sound/ESound.h"

class Car;
class Fuel;
class Star;
class MapLoader;
class ViewDistanceBar;
class Clock;
class GasButton;
class Text;
class Image;
class Button;
class Canvas;
class GameObject;

// Owns one race scene: prepares the race, counts down, releases the cars, follows the player's
// car and takes the reports of pickups, flips, air time, checkpoints, deaths and the finish.
// After the end it offers a revive, books the results, shows the mode's result dialog and
// restarts, goes on or leaves for the home scene.
// Its code is split by what it does: GameController.cpp (life cycle, the live race, pause),
// GameControllerPrepare, GameControllerReports, GameControllerRevive, GameControllerEnd and
// GameControllerBooking.
class Animator;

class GameController : public BaseScene, public RaceReports {
 public:
  static constexpr const char* TYPE_NAME = "GameController";
  static inline GameController* INSTANCE = nullptr;
  // Developer option of the binary: once the race's results are booked, print the result line on
  // stdout and end the process.
  static inline bool quitAfterGameOver = false;
  // Free revives used so far, in the secure store; only grows.
  static constexpr const char* PREF_FREE_REVIVE_USE = "pref_free_revive_use";
  static constexpr float END_PAUSE_SECONDS = 3.0f;  // scaled seconds between GAMEOVER and the results
  static constexpr float CHEST_GAP_SECONDS = 0.2f;  // between a chest's box closing and the next one
  static constexpr float LOW_FUEL = 0.1f;           // fuel gauge fill below which the warning shows
  static constexpr float RANK_PERIOD = 0.5f;        // seconds between live rank updates
  static constexpr float RPM_SCALE_OVER_MOTOR = 1.25f;  // engine gauge's full scale / the car's motor power

  // Scene references, wired by the race scene's builder.
  MapLoader* mapLoader = nullptr;
  Text* textCoin = nullptr;
  Text* textDistance = nullptr;
  Text* textBestDistance = nullptr;
  Image* progressFuel = nullptr;
  GameObject* warningLowFuel = nullptr;
  Button* btnPause = nullptr;
  Text* textDistanceCarToFuel = nullptr;
  GameObject* viewNearByStar = nullptr;
  Text* textDistanceCarToStar = nullptr;
  ViewDistanceBar* viewDistanceBar = nullptr;
  Button* btnBoosterSpeed = nullptr;
  Button* btnBoosterJump = nullptr;
  Button* btnBoosterFuel = nullptr;
  Text* textBoosterSpeed = nullptr;
  Text* textBoosterJump = nullptr;
  Text* textBoosterFuel = nullptr;
  Image* imgLoadingBoosterSpeed = nullptr;
  Text* textCountDown = nullptr;
  Text* textRequired = nullptr;
  GameObject* viewRank = nullptr;
  Text* textMyRank = nullptr;
  GasButton* btnGas = nullptr;
  GameObject* circleTouchBtnGas = nullptr;
  Canvas* spaceCanvas = nullptr;
  Clock* clockRpm = nullptr;
  Clock* clockBoost = nullptr;
  Text* textCarInAir = nullptr;
  Text* textCarFlip = nullptr;
  Text* textDistanceBonus = nullptr;
  std::vector<GameObject*> listObHideDebug;
  Animator* animator = nullptr;  // the HUD's "GameReady" and "GameOver" states
  GameObject* viewPaused = nullptr;  // dims the race while paused
  // Off in tests that drive the controller by hand: Start then prepares no race.
  bool readyOnStart = true;

  // Run values.
  GameState state = GameState::NON;
  GameState lastState = GameState::NON;
  int totalStar = 0;
  int collectedStar = 0;
  int64_t currentCoin = 0;
  int64_t collectedCoin = 0;
  float maxDistance = 0.0f;   // metres
  float bestDistance = 0.0f;  // metres
  float timeLoadingBoosterSpeed = 0.0f;
  float totalLoadingBoosterSpeed = 0.0f;
  float timePlay = 0.0f;  // seconds raced, counted in physics steps
  bool reviveAble = false;
  int reviveId = 0;
  float reviveTimePlay = 0.0f;
  Vector3 reviveCarPos;
  float reviveCarAngle = 0.0f;
  Vector3 reviveCarVelocity;
  float reviveCarAngularVelocity = 0.0f;
  bool isShowFlip = false;
  bool isShowInAir = false;
  float distanceCarToStar = 0.0f;
  int nearByStarId = 0;
  float distanceCarToFuel = 0.0f;
  int nearByFuelId = 0;
  float distanceCarToChest = 0.0f;
  std::string nearByChestId;
  std::vector<std::string> listChestCollected;
  // Why the race ended: "BreakDown", "OutOfFuel", "DeadByExit" or "FinishCup"; empty while racing.
  std::string endReason;
  // The ended race's results went into the profile; cleared by GameReady.
  bool raceBooked = false;

  // Race flow.
  void GameReady(bool revive);
  Routine DelayToPlay(bool revive);
  void GamePlay(bool revive);
  void GamePause();
  void GameResume();
  void GameOver(bool dead, bool outOfFuel, bool deadByExit, bool finishCup);
  void CarDead(bool deadByExit) override;
  void CarDeadByExit();
  void CarDeadByOutOfFuel() override;
  void CarInGate(Car* car) override;
  void CalcMaxDistance();
  float CarMaxDistance() const { return maxDistance; }
  void ShowWaitingPlayer();
  void SendPlayingData() override;
  // The finished daily-cup run, kept until the server has booked it.
  void SendFinishDailyCup();
  Routine UpdateCupRank();

  // End of the race, after GAMEOVER.
  void CheckToShowDialogRevive(bool outOfFuel, bool deadByExit, bool finishCup);
  // The end pause, the booking of the results, then the mode's result dialog.
  Routine DelayToShowGameOver(bool outOfFuel, bool deadByExit, bool finishCup, float timeDelay);
  void ShowDialogGameOver(bool outOfFuel, bool finishCup);
  void CheckShowAndCollectChestReward();
  // Opens the box of the index-th chest collected; its close opens the next.
  Routine HandlerCollectChest(int index);
  void ShowDialogGameFinishReward(std::function<void()> actionClose);
  void CheckShowDialogRateAndDialogFinishCup(bool isPassLevel);
  void ShowDialogFinishCup(bool isPassLevel);
  void ShowDialogFinishDailyCup(bool finishCup);
  void HandlerRestartOrNextLevelDialogFinishRound(bool restart, bool isPassLevel, bool revive);
  void HandlerRestartGameDialogGameOver(bool showDoubleCoin, bool isRevive);
  // The double-coin offer before a restart (closing effect off): doubling sets x2Coin, skipping
  // or closing shows an interstitial when asked, and whatever the answer then() follows.
  void OfferDoubleCoin(IDialogDoubleCoin offer, bool interstitialOnSkip, std::function<void()> then);
  void HandlerRestartDialogFinishDailyCup(bool finishLevel);
  // The interstitial after a result dialog is left: on a passed level, or once the player is
  // far enough up the ladder that a failure may cost an advert.
  static bool LeaveInterstitialHolds(bool isPassLevel);
  // Interstitials show when a result dialog opens instead of when it is left.
  static bool CheatInterstitial();
  // Back to the home scene.
  void LeaveRace();
  void OnClickBoosterSpeed();
  void OnClickBoosterJump();
  void OnClickBoosterFuel();
  void OnClickPause();

  // Reports from the car and the map objects (see RaceReports).
  GameState RaceState() const override { return state; }
  float RaceTime() const override { return timePlay; }
  float RaceDistance() const override { return maxDistance; }
  Canvas* SpaceCanvas() const override { return spaceCanvas; }
  void CollectCoin(Car* car, int64_t value) override;
  void CoinPicked(Car* car, int64_t value, Vector3 at) override;
  void CollectFuel(Car* car, Fuel* fuel) override;
  void CollectStar(Car* car, Star* star) override;
  void CollectChest(const std::string& chestId) override;
  bool IsCollectedChest(const std::string& chestId) const override;
  void ResetChest() { listChestCollected.clear(); }
  void CarFlip() override;
  void CarInAir(int indexCarInAir) override;
  void CarInRevive(int reviveId) override;
  void BegineRevive();
  void StartRevive();
  void ResetRevive();
  bool CheckReviveAble() const;
  void CarNearByFuel(int fuelId, float distance) override;
  void RemoveCarNearByFuel(int fuelId) override;
  void CarNearByStar(int starId, float distance) override;
  void RemoveCarNearByStar(int starId) override;
  void CarNearByChest(const std::string& chestId, int type, float distance) override;
  void RemoveCarNearByChest(const std::string& chestId) override;
  void ListCarChanged(const std::vector<Car*>& cars) override;

 protected:
  void OnSceneAwake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroying() override;

 private:
  Routine ShowNotice(Text* text, bool* showing);
  void UpdateGauges();
  void ShowBoosterStocks();
  void PulseCountDown(const char* text, ESound sound);
  // Books the ended race into the profile and the progress records, once.
  void BookRace(bool outOfFuel, bool deadByExit, bool finishCup);
  void OnPauseResult(int action);
  void RestartFromPause();
  void HideViewPaused();
};
