/*
 * Answers whether one box can be opened and what its timer shows, according to the box's type. The
 * timer questions first correct a start time lying in the future, so even a plain query can change
 * the record and save it.
 */
#include "modes/BoxItemData.h"

#include <algorithm>

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "modes/BoxData.h"
#include "modes/BoxType.h"

const BoxConfig* BoxItemData::Config() const {
  return GameConfig::CONFIG ? GameConfig::CONFIG->GetBoxConfig(type) : nullptr;
}

void BoxItemData::SettleClock() {
  const int64_t now = AppUtils::CurrentTimeSeconds();
  // With a stored start of 1600 and a clock at 1000, the start becomes 1000; a start in the past
  // is left alone and nothing is saved.
  if (timeStartTimer <= now) return;
  timeStartTimer = now;
  BoxData::Save();
}

bool BoxItemData::UnlockAble() {
  const BoxConfig* config = Config();
  if (!config) return false;
  switch (static_cast<BoxType>(type)) {
    case BoxType::COLLECT_STAR: return starCollected >= config->starRequired;
    case BoxType::WIN_SOME_RACE: return numWinRace >= config->winSomeRaceRequired;
    case BoxType::TIMER:
      SettleClock();
      // The comparison is strict: with a period of 60, the box is still locked at exactly 60
      // elapsed seconds and opens at 61.
      return AppUtils::CurrentTimeSeconds() - timeStartTimer > config->timePeriod;
    case BoxType::TIMER_AFTER_WIN_RACE:
      if (!hasReward || !startTimer) return false;
      SettleClock();
      return AppUtils::CurrentTimeSeconds() - timeStartTimer > config->timePeriod;
    default: return false;
  }
}

bool BoxItemData::IsTabToUnlock() const {
  return static_cast<BoxType>(type) == BoxType::TIMER_AFTER_WIN_RACE && hasReward && !startTimer;
}

void BoxItemData::StartTimer() {
  startTimer = true;
  timeStartTimer = AppUtils::CurrentTimeSeconds();
  BoxData::Save();
}

int64_t BoxItemData::RemainSeconds() {
  const BoxConfig* config = Config();
  if (!config) return 0;
  SettleClock();
  const int64_t left = timeStartTimer + config->timePeriod - AppUtils::CurrentTimeSeconds();
  // An overdue timer would be negative: start 1000, period 600 and now 1700 give -100, returned as
  // 0.
  return std::clamp<int64_t>(left, 0, config->timePeriod);
}

bool BoxItemData::ShowsTimer() {
  switch (static_cast<BoxType>(type)) {
    case BoxType::TIMER: return !UnlockAble();
    case BoxType::TIMER_AFTER_WIN_RACE: return hasReward && startTimer && !UnlockAble();
    default: return false;
  }
}
