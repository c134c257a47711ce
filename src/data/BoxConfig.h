#pragma once
#include <cstdint>

#include "platform/Json.h"

// Tuning of one box type of the home screen (type is a BoxType value).
struct BoxConfig {
  int type = 0;
  int starRequired = 10;
  int64_t timePeriod = 7200;  // seconds
  int winSomeRaceRequired = 10;
  float ratioCoinRewardWinRace = 0.1f;
  int gemOpen = 2;
  int64_t coinBonus = 50000;
  int numBoosterBonus = 1;
};

JSON_FIELDS(BoxConfig, type, starRequired, timePeriod, winSomeRaceRequired, ratioCoinRewardWinRace, gemOpen, coinBonus,
            numBoosterBonus)
