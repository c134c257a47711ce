#include "screens/home/HomeConditions.h"

#include "core/AppUtils.h"
#include "data/GameConfig.h"
#include "modes/BoxData.h"
#include "modes/BoxType.h"
#include "modes/MissionData.h"
#include "modes/PiggyData.h"
#include "platform/storage/SecurePrefs.h"

namespace {
constexpr const char* PREF_LAST_DATE_DAILY_REWARD = "pref_last_date_get_dailyreward";
}

HomeController::Checks HomeConditions::Defaults() {
  return {DailyRewardDue, MissionClaimable, PiggyFull, BoxWaitingTap, ServerConnected};
}

bool HomeConditions::DailyRewardDue() {
  return SecurePrefs::GetInt(PREF_LAST_DATE_DAILY_REWARD, 0) < AppUtils::CurrentDateInt();
}

bool HomeConditions::MissionClaimable() {
  if (!MissionData::DATA) return false;
  for (const MissionItemData& mission : MissionData::DATA->listMission)
    if (mission.running && mission.progressValue >= mission.requriedValue) return true;
  return false;
}

bool HomeConditions::PiggyFull() {
  const int64_t maxGem = GameConfig::CONFIG ? GameConfig::CONFIG->piggyConfig.maxGem : 0;
  return PiggyData::DATA && maxGem > 0 && PiggyData::DATA->gem >= maxGem;
}

bool HomeConditions::BoxWaitingTap() {
  if (!BoxData::DATA) return false;
  const BoxItemData* box = BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE), false);
  return box != nullptr && box->hasReward && !box->startTimer;
}

bool HomeConditions::ServerConnected() { return false; }
