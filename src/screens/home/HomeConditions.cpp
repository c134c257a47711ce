/*
 * Answers the home screen's yes-or-no questions from the current state of the other systems,
 * counting data that is not loaded as no.
 */
#include "screens/home/HomeConditions.h"

#include "modes/BoxData.h"
#include "modes/BoxType.h"
#include "modes/MissionData.h"
#include "modes/PiggyData.h"
#include "online/ConnectionManager.h"
#include "screens/dialogs/DialogDailyReward.h"

// The order must match the members of Checks: the functions share one signature, so a swap would
// still compile.
HomeController::Checks HomeConditions::Defaults() {
  return {DailyRewardDue, MissionClaimable, PiggyFull, BoxWaitingTap, ServerConnected};
}

bool HomeConditions::DailyRewardDue() { return DialogDailyReward::HasDailyReward(); }

bool HomeConditions::MissionClaimable() { return MissionData::DATA && MissionData::DATA->HasMissionClaimAble(); }

bool HomeConditions::PiggyFull() { return PiggyData::DATA && PiggyData::DATA->IsMaxGem(); }

bool HomeConditions::BoxWaitingTap() {
  if (!BoxData::DATA) return false;
  const BoxItemData* box = BoxData::DATA->GetBoxItemData(static_cast<int>(BoxType::TIMER_AFTER_WIN_RACE), false);
  // A reward whose timer already runs needs no tap.
  return box != nullptr && box->hasReward && !box->startTimer;
}

bool HomeConditions::ServerConnected() { return ConnectionManager::connected; }
