#pragma once
#include <cstdint>

#include "platform/Json.h"

// A per-level box reward (kept in the configuration; no game flow pays it).
struct LevelBoxReward {
  int64_t coin = 0;
  int boosterSpeed = 0;
  int boosterJump = 0;
  int boosterFuel = 0;
};

JSON_FIELDS(LevelBoxReward, coin, boosterSpeed, boosterJump, boosterFuel)
