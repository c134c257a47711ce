/*
 * Holds the coins and boosters a mission pays, zero unless the JSON sets them.
 */
#pragma once
#include <cstdint>

#include "platform/Json.h"

// What claiming a mission pays.
struct MissionItemRewardConfig {
  int64_t coin = 0;
  int boosterSpeed = 0;
  int boosterJump = 0;
  int boosterFuel = 0;
};

JSON_FIELDS(MissionItemRewardConfig, coin, boosterSpeed, boosterJump, boosterFuel)
