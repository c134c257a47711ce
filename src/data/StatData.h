#pragma once
#include <cstdint>

#include "platform/Json.h"

// Lifetime statistics. Flips and air time accumulate here (never below 0); the totals and
// medal counts are copies of what the adventure and cup progress compute.
class StatData {
 public:
  int numFlip = 0;
  float airTime = 0.0f;          // seconds in the air
  int totalBestDistance = 0;     // metres, summed over adventure maps
  float totalBestTimePlay = 0.0f;  // seconds, summed over adventure maps
  int64_t totalDistance = 0;     // metres driven in adventure mode
  int goldMedal = 0;
  int silverMedal = 0;
  int bronzeMedal = 0;

  void UpdateNumFlip(int d, bool save);
  void UpdateAirTime(float d, bool save);
  // These three never save; their callers do.
  void UpdateStatData(int dNumFlip, float dAirTime);
  void UpdateStatData(int dNumFlip, float dAirTime, int totalMaxDistance, float totalBestTimePlay,
                      int64_t totalDistance);
  void UpdateCupStatData(int dNumFlip, float dAirTime, int goldMedal, int silverMedal, int bronzeMedal);
};

JSON_FIELDS(StatData, numFlip, airTime, totalBestDistance, totalBestTimePlay, totalDistance, goldMedal, silverMedal,
            bronzeMedal)
