/*
 * Derives the reward cycle from two stored integers, the last date and the last day taken. DueDay
 * combines them, and Collect pays only what DueDay allows.
 */
#include "modes/DailyRewardData.h"

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "platform/storage/SecurePrefs.h"

int DailyRewardData::LastDate() { return SecurePrefs::GetInt(PREF_LAST_DATE, 0); }
int DailyRewardData::LastDay() { return SecurePrefs::GetInt(PREF_LAST_DAY, 0); }

// Dates compare as plain integers because the year leads: 20240131 < 20240201.
bool DailyRewardData::HasDailyReward() { return LastDate() < AppUtils::CurrentDateInt(); }

DailyRewardData::State DailyRewardData::StateOfDay(int day) {
  // With day 3 taken last and a reward due, day 3 is STATE_GET, 4 is STATE_GET_ABLE and 5 is
  // STATE_CANT_GET.
  const int last = LastDay();
  if (day <= last) return STATE_GET;
  if (!HasDailyReward() || day != last + 1) return STATE_CANT_GET;
  return STATE_GET_ABLE;
}

std::optional<int> DailyRewardData::DueDay() {
  if (!HasDailyReward()) return std::nullopt;
  const int day = LastDay() + 1;
  if (day < 1 || day > NUM_DAY) return std::nullopt;
  return day;
}

std::optional<int64_t> DailyRewardData::Collect() {
  const std::optional<int> day = DueDay();
  if (!day) return std::nullopt;
  const DailyRewardConfig* config = GameConfig::CONFIG ? GameConfig::CONFIG->GetDailyRewardItemConfig(*day) : nullptr;
  if (config == nullptr) return std::nullopt;
  SecurePrefs::SetInt(PREF_LAST_DATE, AppUtils::CurrentDateInt());
  // Storing 0 after day 7 makes day 1 the next one due.
  SecurePrefs::SetInt(PREF_LAST_DAY, *day == NUM_DAY ? 0 : *day);
  if (GameData* profile = GameData::DATA.get())
    profile->UpdateCoin(config->coin, "DailyReward", std::nullopt, true, true, false);
  return config->coin;
}
