// What the cars and the map objects report during a race: pickups, tricks, near-by
// objects, deaths and the finish gate.
#include "race/GameController.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "core/Common.h"
#include "data/GameConfig.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/GameControllerKit.h"
#include "race/ViewDistanceBar.h"
#include "screens/widgets/CounterFlight.h"
#include "vehicle/Car.h"

using namespace GameControllerKit;

// The three death reports differ in the flag they pass to GameOver: the first for a death, the
// second for an empty tank, the third for an exit. The state is checked first, so that a late
// report does not call Dead on the car again.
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

// This is the only report that passes true to Dead; the other two pass false.
void GameController::CarDeadByOutOfFuel() {
  if (state == GameState::GAMEOVER) return;
  if (Car::INSTANCE) Car::INSTANCE->Dead(true);
  GameOver(false, true, false, false);
}

// The fourth flag of GameOver marks the finish gate. The car is told first, so CarFinish has run
// by the time the race ends.
void GameController::CarInGate(Car* car) {
  if (car) car->CarFinish();
  GameOver(false, false, false, true);
}

// Both counters must rise together: currentCoin is the total on the HUD, and collectedCoin is the
// run's share, which GameReady adds to the profile's coins again after a revive.
void GameController::CollectCoin(Car* /*car*/, int64_t value) {
  currentCoin += value;
  collectedCoin += value;
  SetText(textCoin, AppUtils::FormatNumber(currentCoin));
}

// The value is booked before the flight starts, so the count does not depend on the animation.
void GameController::CoinPicked(Car* car, int64_t value, Vector3 at) {
  CollectCoin(car, value);
  CounterFlight::Launch(textCoin, at);
}

void GameController::CollectFuel(Car* /*car*/, Fuel* /*fuel*/) {
  if (Car::INSTANCE) Car::INSTANCE->CollectFuel();
  if (progressFuel) progressFuel->fillAmount = 1.0f;
  SetActive(warningLowFuel, false);
}

// Stars taken by bots do not count; a null car counts as the player.
void GameController::CollectStar(Car* car, Star* /*star*/) {
  if (car && car->isBot) return;
  collectedStar += 1;
}

void GameController::CollectChest(const std::string& chestId) { listChestCollected.push_back(chestId); }

// Only presence matters, so an id listed twice changes nothing.
bool GameController::IsCollectedChest(const std::string& chestId) const {
  return std::find(listChestCollected.begin(), listChestCollected.end(), chestId) != listChestCollected.end();
}

// Callers check text for null first. The flag is cleared last, which lets the next notice start a
// new routine. A routine stopped midway never gets there, which is why GameReady clears the flags
// itself.
Routine GameController::ShowNotice(Text* text, bool* showing) {
  Transform* t = text->transform();
  t->localScale = {0, 0, 1};
  text->gameObject()->SetActive(true);
  Tweens::Scale(t, {1, 1, 1}, 0.05f)->SetLink(text->gameObject());
  co_await WaitForSeconds(1.0f);
  text->gameObject()->SetActive(false);
  *showing = false;
}

// Each flip pays, even while a notice is showing. A second flip within that second only rewrites
// the text; the notice still disappears one second after the first flip.
void GameController::CarFlip() {
  const int64_t bonus = GameConfig::CONFIG->coinBonusFlip;
  CollectCoin(nullptr, bonus);
  SetText(textCarFlip, "FLIP\n+" + AppUtils::FormatNumber(bonus));
  if (!isShowFlip && textCarFlip) {
    isShowFlip = true;
    StartRoutine(ShowNotice(textCarFlip, &isShowFlip));
  }
}

// An index outside the configured list pays 0. Labels go by index: 1 is big, 2 is crazy, any other
// is plain. With bonuses of 100, 200 and 300, index 1 shows "BIG AIR TIME" and +200.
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

void GameController::ListCarChanged(const std::vector<Car*>& cars) {
  if (viewDistanceBar) viewDistanceBar->SetListCar(cars);
}

// A negative distance means the fuel is no longer near. A stored distance of 0 means that none is
// tracked.
void GameController::CarNearByFuel(int fuelId, float distance) {
  if (distance < 0.0f) {
    RemoveCarNearByFuel(fuelId);
    return;
  }
  // The nearest fuel wins, and the tracked one may also move away. With fuel 7 at 40, fuel 9 at 30
  // takes over; 7 at 35 is then ignored. Once 9 reports 45, the next report of 7 at 35 takes over
  // again.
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
  // Only the tracked fuel may clear the display; another one going out of range must not hide it.
  if (fuelId != nearByFuelId) return;
  distanceCarToFuel = 0.0f;
  if (textDistanceCarToFuel) {
    textDistanceCarToFuel->text.clear();
    SetActive(textDistanceCarToFuel, false);
  }
  if (viewDistanceBar) viewDistanceBar->HideFuelNearBy();
}

// Tracks the nearest star by the same rule as fuel. The distance is kept in every mode, but the
// view and the bar show it only in ADVENTURE.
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
  // The id stays behind, but a distance of 0 is enough for the next chest reported to take over.
  distanceCarToChest = 0.0f;
  if (viewDistanceBar) viewDistanceBar->HideChestNearBy();
}
