/*
 * Applies changes to the lifetime statistics: flips and air time are added to, while totals and
 * medal counts are overwritten with the values passed in.
 */
#include "data/StatData.h"

#include <algorithm>

#include "data/GameData.h"

void StatData::UpdateNumFlip(int d, bool save) {
  // The sum is taken in 64 bits, so it is clamped instead of overflowing: INT32_MAX + 5 stays
  // INT32_MAX, and 3 - 10 becomes 0.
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

void StatData::UpdateStatData(int dNumFlip, float dAirTime, int totalMaxDistance, float bestTimePlay,
                              int64_t distance) {
  UpdateStatData(dNumFlip, dAirTime);
  totalBestDistance = totalMaxDistance;
  totalBestTimePlay = bestTimePlay;
  totalDistance = distance;
}

void StatData::UpdateCupStatData(int dNumFlip, float dAirTime, int gold, int silver, int bronze) {
  UpdateStatData(dNumFlip, dAirTime);
  goldMedal = gold;
  silverMedal = silver;
  bronzeMedal = bronze;
}
