#pragma once
#include <cstdint>

#include "platform/Json.h"

struct BoxConfig;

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

  // The box can be opened now. A timer that reads as started in the future (the device clock
  // was set back) restarts from now, so it never waits longer than its full time.
  bool UnlockAble();
  // A timer-after-win box holding a reward whose timer the player has not started yet.
  bool IsTabToUnlock() const;
  // Starts the tap-started timer from now and saves.
  void StartTimer();
  // Seconds until the timer opens the box, in [0, timePeriod]; 0 without a configuration.
  int64_t RemainSeconds();
  // Whether the box shows a running countdown (a locked timer box, a started timer-after-win box).
  bool ShowsTimer();
  const BoxConfig* Config() const;

 private:
  void SettleClock();
};

JSON_FIELDS(BoxItemData, type, starCollected, timeStartTimer, startTimer, hasReward, numWinRace, coinBonus,
            boosterSpeed, boosterJump, boosterFuel)
