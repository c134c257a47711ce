#pragma once
#include <cstdint>

#include "platform/Json.h"

// Entry rules of the online daily cups.
struct DailyCupConfig {
  int levelCupRequired = 20;  // cup level that must be unlocked
  int numFreePlay = 1;        // free races per cup
  int64_t gemPlayPrice = 5;   // gems per further race
};

JSON_FIELDS(DailyCupConfig, levelCupRequired, numFreePlay, gemPlayPrice)
