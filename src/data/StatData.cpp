#include "data/StatData.h"

#include <algorithm>

#include "data/GameData.h"

void StatData::UpdateNumFlip(int d, bool save) {
  numFlip = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(numFlip) + d, 0, INT32_MAX));
  if (save) GameData::Save();
}

void StatData::UpdateAirTime(float d, bool save) {
  airTime = std::max(0.0f, airTime + d);
  if (save) GameData::Save();
}

void StatData::UpdateStatData(int dNumFlip, float dAirTime) {
  UpdateNumFlip(dNumFlip, false);
  UpdateAirTime(dAirTime, false);
}

void StatData::UpdateStatData(int dNumFlip, float dAirTime, int totalMaxDistance, float totalBestTimePlay,
                              int64_t totalDistance) {
  UpdateStatData(dNumFlip, dAirTime);
  totalBestDistance = totalMaxDistance;
  this->totalBestTimePlay = totalBestTimePlay;
  this->totalDistance = totalDistance;
}

void StatData::UpdateCupStatData(int dNumFlip, float dAirTime, int goldMedal, int silverMedal, int bronzeMedal) {
  UpdateStatData(dNumFlip, dAirTime);
  this->goldMedal = goldMedal;
  this->silverMedal = silverMedal;
  this->bronzeMedal = bronzeMedal;
}
