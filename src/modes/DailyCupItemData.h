#pragma once
#include <cstdint>

#include "platform/Json.h"

// Local result of one daily cup.
struct DailyCupItemData {
  int cupId = 0;
  int type = 0;               // 0 best time, 1 best distance
  float bestTimePlay = 0.0f;  // seconds; 0 = none
  int64_t bestDistance = 0;   // metres; 0 = none
  int carId = 0;              // car of the best result
  bool finish = false;        // finished at least once
  int numPlay = 0;            // races run on this cup

  // The next race is free: fewer plays than the configured free ones.
  bool IsPlayAble() const;
};

JSON_FIELDS(DailyCupItemData, cupId, type, bestTimePlay, bestDistance, carId, finish, numPlay)
