#pragma once
#include <cstdint>

#include "platform/Json.h"

// Coins of one day of the seven-day reward cycle.
struct DailyRewardConfig {
  int day = 0;
  int64_t coin = 0;
};

JSON_FIELDS(DailyRewardConfig, day, coin)
