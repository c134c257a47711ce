/*
 * From copies the race's values out of the controller, Common and the player's car, and ToJsonLine
 * writes that copy as text. Later changes to the race do not reach a result already taken.
 */
#include "race/RaceResult.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Common.h"
#include "modes/CupController.h"
#include "race/GameController.h"
#include "vehicle/Car.h"

namespace {
// Rounds as a double, so 200.456 prints as 200.46 without float digits trailing; NaN and infinity,
// which JSON cannot hold as numbers, become 0.
double TwoDecimals(float v) { return std::isfinite(v) ? std::round(static_cast<double>(v) * 100.0) / 100.0 : 0.0; }
}  // namespace

const char* RaceResult::ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::ADVENTURE: return "adventure";
    case GameMode::CUP: return "cup";
    case GameMode::DAILY_CUP: return "dailycup";
  }
  return "cup";
}

RaceResult RaceResult::From(const GameController& controller) {
  RaceResult r;
  r.mode = Common::mode;
  r.level = Common::currentLevel;
  r.reason = controller.endReason;
  r.maxDistance = controller.maxDistance;
  r.collectedCoin = controller.collectedCoin;
  r.collectedStar = controller.collectedStar;
  r.timePlay = controller.timePlay;
  if (r.mode != GameMode::ADVENTURE) r.rank = CupController::GetMyRank();
  // With no car, both counts keep their default of 0.
  if (Car* car = Car::INSTANCE) {
    r.numFlip = car->numFlip;
    r.numInAir = car->numInAir;
  }
  return r;
}

std::string RaceResult::ToJsonLine() const {
  // The ordered type keeps keys as inserted; plain json would sort them by name.
  nlohmann::ordered_json j;
  j["mode"] = ModeName(mode);
  j["level"] = level;
  j["reason"] = reason;
  j["maxDistance"] = TwoDecimals(maxDistance);
  j["collectedCoin"] = collectedCoin;
  j["collectedStar"] = collectedStar;
  j["timePlay"] = TwoDecimals(timePlay);
  j["numFlip"] = numFlip;
  j["numInAir"] = numInAir;
  if (mode != GameMode::ADVENTURE) j["rank"] = rank;
  return j.dump();
}
