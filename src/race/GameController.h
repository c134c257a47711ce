#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseBehaviour.h"
#include "core/Enums.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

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
class GameController : public BaseBehaviour {
 public:
  static constexpr const char* TYPE_NAME = "GameController";
  static inline GameController* INSTANCE = nullptr;
  // Every map coin counts twice while set (double-coin races).
  static inline bool x2Coin = false;
  // Developer option of the binary: end the process after the race with its result line on
  // stdout.
  static inline bool quitAfterGameOver = false;
  static constexpr float END_PAUSE_SECONDS = 2.0f;  // scaled seconds between GAMEOVER and what follows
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
  GameObject* viewPaused = nullptr;  // shown while paused, until the pause dialog exists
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

  // Race flow.
  void GameReady(bool revive);
  Routine DelayToPlay(bool revive);
  void GamePlay(bool revive);
  void GamePause();
  void GameResume();
  void GameOver(bool dead, bool outOfFuel, bool deadByExit, bool finishCup);
  void CarDead(bool deadByExit);
  void CarDeadByExit();
  void CarDeadByOutOfFuel();
  void CarInGate(Car* car);
  void CalcMaxDistance();
  float CarMaxDistance() const { return maxDistance; }
  void ShowWaitingPlayer();
  void SendPlayingData();
  Routine UpdateCupRank();
  // After GAMEOVER. Until the revive offer and the result dialogs exist: the end pause, then
  // the result line and the end of the run (quitAfterGameOver) or the home scene.
  void CheckToShowDialogRevive(bool outOfFuel, bool deadByExit, bool finishCup);
  Routine DelayToShowGameOver(bool outOfFuel, bool deadByExit, bool finishCup, float timeDelay);
  // Back to the home scene.
  void LeaveRace();
  void OnClickBoosterSpeed();
  void OnClickBoosterJump();
  void OnClickBoosterFuel();
  void OnClickPause();

  // Reports from the car and the map objects.
  void CollectCoin(Car* car, int64_t value);
  void CollectFuel(Car* car, Fuel* fuel);
  void CollectStar(Car* car, Star* star);
  void CollectChest(const std::string& chestId);
  bool IsCollectedChest(const std::string& chestId) const;
  void ResetChest() { listChestCollected.clear(); }
  void CarFlip();
  void CarInAir(int indexCarInAir);
  void CarInRevive(int reviveId);
  void BegineRevive();
  void StartRevive();
  void ResetRevive();
  bool CheckReviveAble() const;
  void CarNearByFuel(int fuelId, float distance);
  void RemoveCarNearByFuel(int fuelId);
  void CarNearByStar(int starId, float distance);
  void RemoveCarNearByStar(int starId);
  void CarNearByChest(const std::string& chestId, int type, float distance);
  void RemoveCarNearByChest(const std::string& chestId);

 protected:
  void OnAwake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroying() override;

 private:
  Routine ShowNotice(Text* text, bool* showing);
  void UpdateGauges();
  void ShowBoosterStocks();
  void PulseCountDown(const char* text);
};
