/*
 * Places the wall clock within a cup's window, reading it afresh on each call, so two calls around
 * a boundary can differ.
 */
#include "modes/DailyCupInfo.h"

#include <algorithm>

#include "platform/WallClock.h"

int DailyCupInfo::GetState() const {
  const int64_t now = WallClock::NowMs();
  if (now < timeStart) return STATE_WAITING;
  if (now > timeExpired) return STATE_FINISH;
  return STATE_RUNNING;
}

bool DailyCupInfo::IsRunning() const { return GetState() == STATE_RUNNING; }

bool DailyCupInfo::IsFinish() const { return WallClock::NowMs() > timeExpired; }

float DailyCupInfo::TimeWaiting() const {
  // The subtraction and clamp run in 64-bit integers; only the remainder becomes a float.
  return static_cast<float>(std::max<int64_t>(0, timeStart - WallClock::NowMs()));
}

float DailyCupInfo::TimeExpired() const {
  return static_cast<float>(std::max<int64_t>(0, timeExpired - WallClock::NowMs()));
}
