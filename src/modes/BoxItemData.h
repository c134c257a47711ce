#pragma once
#include <cstdint>

#include "platform/Json.h"

// Progress of one box.
struct BoxItemData {
  int type = 0;  // its BoxType value
  int starCollected = 0;
  int64_t timeStartTimer = 0;  // UTC seconds: timer start, also set at every reset
  bool startTimer = false;     // the tap-started timer runs (TIMER_AFTER_WIN_RACE)
  bool hasReward = false;      // holds a reward (TIMER_AFTER_WIN_RACE)
  int numWinRace = 0;
  int64_t coinBonus = 0;
  int boosterSpeed = 0;
  int boosterJump = 0;
  int boosterFuel = 0;
};

JSON_FIELDS(BoxItemData, type, starCollected, timeStartTimer, startTimer, hasReward, numWinRace, coinBonus,
            boosterSpeed, boosterJump, boosterFuel)
